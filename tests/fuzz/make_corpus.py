#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/)
from the sample restaurant (tools/pos-sim/restaurant/basedata-source.json).

    tests/fuzz/make_corpus.py [BUILD_DIR]

The picture lists take the real picture sizes from the sample restaurant
that BUILD_DIR (default: build) generated, when it is there.
"""
import base64
import gzip
import json
import plistlib
import sys
import zlib
from pathlib import Path

here = Path(__file__).resolve().parent
top = here.parent.parent
source = json.loads((top / "tools/pos-sim/restaurant/basedata-source.json").read_text("utf-8"))
build = Path(sys.argv[1]) if len(sys.argv) > 1 else top / "build"
corpus = here / "corpus"


def write(target, name, data):
    folder = corpus / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def server_file(document, line_break="\r\n"):
    """A base-data document as the POS server writes it: indented, GB 18030."""
    text = json.dumps(document, ensure_ascii=False, indent=4, sort_keys=True)
    return text.replace("\n", line_break).encode("gb18030")


def items(codes):
    return [i for i in source["item_list"] if i["no"] in codes]


def by_item(key, codes):
    return [e for e in source[key] if e.get("item_no") in codes]


# ---- base data: each seed a few related lists of the sample restaurant
pages = source["menu_page_list"][:2]
page_nos = {p["page_no"] for p in pages}
page_items = {d["item_no"] for d in source["menu_detail_list"] if d["page_no"] in page_nos}
first_items = {i["no"] for i in source["item_list"][:6]}
package = source["package_group_list"][0]["package_no"]
package_details = [d for d in source["package_detail_list"] if d["package_no"] == package]
package_items = {package} | {d["item_no"] for d in package_details}
seeds = {
    "tables": {k: source[k][:6] for k in ("desk_state_list", "desk_group_list", "desk_name_list",
                                          "desk_group_detail_list")},
    "kinds-dishes": {"kind_group_list": source["kind_group_list"], "kind_list": source["kind_list"],
                     "kind_group_detail_list": source["kind_group_detail_list"],
                     "item_list": items(first_items), "item_spec_list": by_item("item_spec_list", first_items)},
    "memos-limits": {k: source[k] for k in ("request_kind_list", "item_request_list", "up_item_mode_list",
                                            "customer_type_list", "item_max_order_number_list")}
                    | {"request_list": source["request_list"][:8], "item_list": items(first_items)},
    "states": {k: source[k] for k in ("item_order_mode_list", "item_state_list", "item_describe_list")}
              | {"item_list": source["item_list"][:10], "kind_list": source["kind_list"][:3]},
    "set-meal": {"package_group_list": [g for g in source["package_group_list"] if g["package_no"] == package],
                 "package_detail_list": package_details, "item_list": items(package_items),
                 "kind_list": source["kind_list"]},
    "pages": {"menu_page_list": pages,
              "menu_detail_list": [d for d in source["menu_detail_list"] if d["page_no"] in page_nos],
              "item_list": items(page_items), "kind_list": source["kind_list"]},
    "reasons": {k: source[k] for k in ("reason_free_list", "reason_cancel_list", "data_base_version")},
}
for name, document in seeds.items():
    document.setdefault("data_base_version", source["data_base_version"])
    write("basedata", name + ".txt", server_file(document))
# Line breaks and tabs where the server leaves them: LF only, inside strings,
# escaped, and tabs between the members.
odd = json.dumps(seeds["kinds-dishes"], ensure_ascii=False, indent="\t", sort_keys=True)
odd = odd.replace('"name": "', '"name": "\r\n').replace('"unit": "', '"unit": "\\r\\n')
write("basedata", "line-breaks.txt", odd.encode("gb18030"))

# ---- replies of the POS server, as the simulator answers this device
who = {"code": "001", "machine_no": "0000ABC345"}


def reply(operation, ok=True, message="", **fields):
    body = {"operation": operation, **who, "success_flag": "1" if ok else "0", "message": message, **fields}
    return json.dumps(body, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


write("replies", "dl-ok.json", reply("DL", user_name="张三", waiter_mode="1", is_open_self="true"))
write("replies", "dl-refused.json", reply("DL", ok=False, message="密码错误"))
write("replies", "pxzt.json", reply("PXZT", arch_version=source["data_base_version"],
                                    last_sellout_limit_time="2018-11-20 14:16:30",
                                    item_sellout_limit_list=[{"no": "1014", "state": "0", "limit_number": "0"},
                                                             {"no": "1015", "state": "1", "limit_number": "3"}]))
write("replies", "hqmd.json", reply("HQMD", shop_code="S01", shop_id=12, shop_name="青禾小馆"))
write("replies", "hqmdn-no-operation.json",
      json.dumps({"success_flag": "1", "shop_code": "S01"}, separators=(",", ":")).encode())
write("replies", "foreign.json",
      json.dumps({"operation": "DL", "code": "002", "machine_no": "0000ZZZ999", "success_flag": "1"},
                 separators=(",", ":")).encode())
write("replies", "member-secrets.json", reply("HYCX", number="13800001234", card_no="6222020012345678",
                                              user_password="1234", auth_code="8899"))
write("replies", "gb18030.json", reply("DL", ok=False, message="服务员不存在").decode().encode("gb18030"))
write("replies", "upload.json", b'{"msg":"\xe6\x88\x90\xe5\x8a\x9f"}')
write("replies", "not-json.txt", b"<html>502 Bad Gateway</html>")

# ---- saved carts of the page-mode cart, dishes from the sample's pages
page_dishes = [d["item_no"] for d in source["menu_detail_list"]]
specs = {}
for s in source["item_spec_list"]:
    specs.setdefault(s["item_no"], []).append(s["unit_code"])
requests = {}
for r in source["item_request_list"]:
    requests.setdefault(r["item_no"], []).append(r["request_no"])
modes = [m["no"] for m in source["up_item_mode_list"]]
practices = [r["no"] for r in source["request_list"]][:3]


def line(code, number, **extra):
    entry = {"Item": code, "Number": float(number), "Spec": (specs.get(code) or [""])[0], "Input": "",
             "Qcfs": modes[0], "User": "", "SelRequest": [], "SelPackage": []}
    entry.update(extra)
    return entry


plain = [line(code, n) for code, n in zip(page_dishes[:3], (1, 2, 0.5))]
write("savedcart", "plain.plist", plistlib.dumps(plain, fmt=plistlib.FMT_XML))
with_memos = next(c for c in page_dishes if c in requests)
write("savedcart", "memos.plist", plistlib.dumps([
    line(with_memos, 1, Request=requests[with_memos][0], SelRequest=practices, Input="少辣，不要香菜",
         Qcfs=modes[-1], User="W01")], fmt=plistlib.FMT_XML))
groups = [g for g in source["package_group_list"] if g["package_no"] == package]
write("savedcart", "set-meal.plist", plistlib.dumps([
    line(package, 1, SelPackage=[{"GroupCode": d["package_group_no"], "FoodItemCode": d["item_no"],
                                  "SelPackageNumber": float(d["number"])} for d in package_details[:4]])],
    fmt=plistlib.FMT_XML))
write("savedcart", "empty.plist", plistlib.dumps([], fmt=plistlib.FMT_XML))
write("savedcart", "value-kinds.plist", plistlib.dumps(
    {"text": "青禾", "whole": 3, "real": 2.5, "yes": True, "no": False, "data": b"\x00\x01",
     "list": [1, "a", {"k": []}]}, fmt=plistlib.FMT_XML))

# ---- GB 18030 texts of the sample: dish names, memos, four-byte characters
names = "，".join(i["name"] for i in source["item_list"][:20])
write("gb18030", "names.txt", names.encode("gb18030"))
write("gb18030", "memos.txt", "\r\n".join(r["name"] for r in source["request_list"]).encode("gb18030"))
write("gb18030", "four-byte.txt", "€ 𠀀 😀 ㄅ ￥ ·".encode("gb18030"))
write("gb18030", "utf8-names.txt", names.encode("utf-8"))

# ---- picture lists: byte 0 even for the base-data file, odd for config.dat
generated = build / "tools/pos-sim/gen/restaurant/基础数据.txt"
if generated.exists():
    pictures = json.loads(generated.read_bytes().decode("gb18030").replace("\r\n", ""))["item_pic_list"]
else:
    pictures = [{"item_no": i["no"], "pic_name": i["horizontal_picture"], "pic_size": "52000", "pic_type": "h"}
                for i in source["item_list"] if i.get("horizontal_picture")]
write("pictures", "basedata-list.txt", b"\x00" + server_file({"item_pic_list": pictures[:12]}))
write("pictures", "basedata-odd-sizes.txt", b"\x00" + server_file({"item_pic_list": [
    dict(pictures[0], pic_size="52218.9"), dict(pictures[1], pic_size="-1"), dict(pictures[2], pic_size="1e3")]}))
config = {"basedata_info": {"kind_info": [{"kind_no": source["kind_list"][0]["no"], "kind_state": "HIDE"},
                                          {"kind_no": source["kind_list"][1]["no"], "kind_state": "SHOW"}],
                            "hide_item": [{"item_no": source["item_list"][0]["no"]}]},
          "pic_info": pictures[:8]}
encoded = base64.encodebytes(json.dumps(config, ensure_ascii=False).encode("utf-8")).decode()
write("pictures", "config.dat", b"\x01" + encoded.replace("\n", "\r\n").encode("gb18030"))

# ---- bills ("ZDCX", "ZCCX", "TCCX") of the sample restaurant's dishes
table_memos = [r["no"] for r in source["request_list"] if r["kind_no"] == "05"]
practice = [r["no"] for r in source["request_list"] if r["kind_no"] == "01"]
with_sizes = sorted({s["item_no"] for s in source["item_spec_list"]})
dish_requests = sorted({r["item_no"] for r in source["item_request_list"]})
capped = source["item_max_order_number_list"][0]
bill_items = [
    {"no": with_sizes[0], "number": "2", "unit_code": specs[with_sizes[0]][-1], "subtotal_price": "176",
     "disc_flg_name": "", "send_time": "2024-01-05 11:40:00", "send_mode": "1", "order_emp": "李四"},
    {"no": dish_requests[0], "number": "1", "request_list": [{"no": requests[dish_requests[0]][0]}],
     "custom_request": "少辣"},
    {"no": capped["item_no"], "number": "3", "unit_code": capped["unit_code"],
     "request_list": [{"no": practice[0]}, {"no": practice[-1]}]},
    {"no": package, "number": "1", "item_type": "3",
     "package_list": [{"no": d["item_no"], "number": d["number"] or "1"} for d in package_details[:3]]},
    {"no": "9999", "number": "1"},
    {"no": first_items and sorted(first_items)[0], "number": "abc"},
]
bill = {"self_help_money": "", "desk_no": source["desk_name_list"][1]["no"], "open_desk_time": "2024-01-05 11:30:00",
        "open_desk_user": "李四", "custom_request": "靠窗", "order_mode": "1", "number": "4",
        "request_list": [{"no": n} for n in table_memos[:2]] + [{"no": table_memos[0]}], "item_list": bill_items}
write("billquery", "bill.json", reply("ZDCX", **bill))
write("billquery", "bill-gb18030.json", reply("ZDCX", **bill).decode().encode("gb18030"))
write("billquery", "bill-buffet.json", reply("ZDCX", **dict(
    bill, order_mode="2", customer_type_number_list=[
        {"customer_type_no": c["no"], "customer_type_number": "2"} for c in source["customer_type_list"]])))
write("billquery", "bill-no-header.json", reply("ZDCX", item_list=bill_items[:2], request_list=[]))
write("billquery", "bill-refused.json", reply("ZDCX", ok=False, message="餐台未开台"))
write("billquery", "bill-foreign.json", json.dumps(
    {"operation": "ZDCX", "code": "002", "machine_no": "0000ABC345", "success_flag": "1"}).encode())
gift_items = [dict(i, sc_id="SC%d" % n, total_price="10", free_number_max="1", rz_free_id="F1", unit_id="U1",
                   is_change_price="0", up_item_mode_no="01") for n, i in enumerate(bill_items[:4])]
write("billquery", "gift.json", reply("ZCCX", item_list=gift_items, request_list=[{"no": table_memos[0]}]))
write("billquery", "return.json", reply("TCCX", item_list=gift_items[:2]))

# ---- HTTP replies: a mode byte (bit 0 clear: the rest is a reply; set: the
# rest is a plain body to code), an options byte, then the bytes


def http(head, body):
    return head.encode("latin-1") + b"\r\n\r\n" + body


def chunked(data, size):
    out = b""
    for at in range(0, len(data), size):
        part = data[at:at + size]
        out += b"%x\r\n" % len(part) + part + b"\r\n"
    return out + b"0\r\nX-Trailer: 1\r\n\r\n"


def raw_deflate(data):
    z = zlib.compressobj(9, zlib.DEFLATED, -15)
    return z.compress(data) + z.flush()


answer = reply("DL", user_name="张三", waiter_mode="1")
members = gzip.compress(answer[:40], mtime=0) + gzip.compress(answer[40:], mtime=0)
wire = {
    "plain.bin": http("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: %d" % len(answer), answer),
    "chunked.bin": http("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked", chunked(answer, 7)),
    "interim-then-close.bin": http("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.0 200 OK\r\nConnection: close", answer),
    "gzip-two-members.bin": http("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: %d" % len(members),
                                 members),
    "gzip-chunked.bin": http("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nTransfer-Encoding: chunked",
                             chunked(gzip.compress(answer, mtime=0), 5)),
    "deflate-raw.bin": http("HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: %d"
                            % len(raw_deflate(answer)), raw_deflate(answer)),
    "deflate-zlib.bin": http("HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: %d"
                             % len(zlib.compress(answer)), zlib.compress(answer)),
    "two-replies.bin": http("HTTP/1.1 204 No Content", b"") + http("HTTP/1.1 200 OK\r\nContent-Length: 2", b"ok"),
}
for name, data in wire.items():
    write("httpwire", name, b"\x00\x00" + data)
# A coded body past a limit of 64 bytes, refused while it is inflated.
write("httpwire", "deflate-over-limit.bin", b"\x00\x02" + wire["deflate-zlib.bin"])
write("httpwire", "inflate-gzip.bin", b"\x02\x00" + members)
write("httpwire", "inflate-raw.bin", b"\x02\x08" + raw_deflate(answer))
# Plain bodies to code: gzip of three members in chunks, raw deflate at
# level 0, zlib cut short, raw deflate with bytes after it.
write("httpwire", "code-gzip-members.bin", b"\x03" + bytes([0b00011000]) + answer)
write("httpwire", "code-raw-stored.bin", b"\x05" + bytes([0b00000010]) + answer)
write("httpwire", "code-zlib-cut.bin", b"\x07" + bytes([0b01001101]) + answer)
write("httpwire", "code-raw-after.bin", b"\x01" + bytes([0b01101010]) + answer)
