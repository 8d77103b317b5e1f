#pragma once
#include "basedata/BaseDataDocument.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

// The common reading rule of the base-data lists.
//
// A list is read only when the document holds it as an array with at least
// one element; an element that is not an object is read as one without
// members. A value is taken only when it is a JSON string, exactly as
// written; any other value (number, boolean, null, array, object) counts as
// absent. A required key that is absent or empty skips its element. A key
// that repeats in an element counts with its last value, as in QJsonObject.
namespace basedata {

// The base-data file's text: its GB 18030 bytes decoded to UTF-8, a leading
// byte order mark dropped (as decoding to a QString does) and cleaned up as
// cleanJsonText does, in one scan over the bytes: the file runs to
// megabytes and is loaded on the main thread. Nothing when the bytes are
// not GB 18030.
std::optional<QByteArray> decodeCleanText(QByteArrayView gb18030);

// The clean-up the server's files need before parsing, as
// MenuTools::clearJsonErrWorld does it (CR LF pairs, then LF, then tabs,
// then the escaped line breaks backslash-r-backslash-n, then LF CR pairs
// removed), in one pass over the text's own storage.
void cleanJsonText(QString &text);
// The same over UTF-8 bytes.
void cleanJsonText(QByteArray &utf8);

// Numbers held in texts, read strictly: the whole text is one number in
// decimal or exponent notation ("2", "0.5", "-1", "1e3"), ASCII only, no
// blank anywhere; anything else gives nothing. Independent of the locale.
std::optional<float> strictFloat(const QString &text);
// A whole number: an optional sign and decimal digits, within 32 bits.
std::optional<int> strictInt(const QString &text);

// A member name a list's reader takes, given as a template argument:
// Fields finds it among the element's keys when it is compiled.
struct KeyName
{
    char text[32] = {};
    unsigned size = 0;

    template <size_t N>
    consteval KeyName(const char (&name)[N])
    {
        static_assert(N <= sizeof text, "a longer key name needs a larger KeyName");
        for (size_t i = 0; i + 1 < N; ++i)
            text[i] = name[i];
        size = N - 1;
    }
    constexpr bool operator==(const KeyName &other) const = default;
    bool matches(QByteArrayView name) const
    {
        if (name.size() != qsizetype(size))
            return false;
        // Two loads of 1, 2, 4 or 8 bytes from each end, overlapping in the
        // middle, cover names up to 16 bytes without a call.
        const char *const other = name.data();
        const auto same = [&](auto width, size_t at) {
            decltype(width) a, b;
            std::memcpy(&a, text + at, sizeof a);
            std::memcpy(&b, other + at, sizeof b);
            return a == b;
        };
        if (size >= 8) {
            if (size > 16)
                return std::memcmp(other, text, size) == 0;
            return same(uint64_t(), 0) && same(uint64_t(), size - 8);
        }
        if (size >= 4)
            return same(uint32_t(), 0) && same(uint32_t(), size - 4);
        if (size >= 2)
            return same(uint16_t(), 0) && same(uint16_t(), size - 2);
        return size == 0 || text[0] == other[0];
    }
};

// The keys of one list's elements that its reader takes.
template <size_t N>
struct KeyList
{
    KeyName names[N];

    static constexpr size_t size() { return N; }
    constexpr int indexOf(const KeyName &key) const
    {
        for (size_t i = 0; i < N; ++i) {
            if (names[i] == key)
                return int(i);
        }
        return -1;
    }
};
template <typename... Names>
KeyList(const Names &...) -> KeyList<sizeof...(Names)>;

// The target of a required key whose value the reader only checks.
struct Checked
{
};
inline constexpr Checked checked;

// The values of one element, gathered in a single pass over its members:
// each member name is compared with the keys of the list, and a key is then
// read by its place, not looked up again. A name that repeats leaves its
// last value.
template <KeyList keys>
class Fields
{
public:
    explicit Fields(const BaseDataValue &element)
    {
        NameCache &cache = nameCache();
        if (const uint64_t serial = element.documentSerial(); cache.serial != serial) {
            cache = NameCache();
            cache.serial = serial;
        }
        element.forEachMember([&](QByteArrayView name, uint64_t place, const BaseDataValue &value) {
            const int i = cache.indexOf(name, place);
            if (i >= 0)
                m_values[i] = value;
        });
    }

    template <KeyName key>
    const BaseDataValue &value() const
    {
        return m_values[index<key>()];
    }

    // The text of a key; nothing when it is absent or not a JSON string.
    template <KeyName key>
    std::optional<QString> text() const
    {
        const BaseDataValue &found = value<key>();
        if (!found.isString())
            return std::nullopt;
        return found.text();
    }

    // The text of an optional key: the fallback when it is absent.
    template <KeyName key>
    QString optionalText(const QString &fallback = QString()) const
    {
        const BaseDataValue &found = value<key>();
        return found.isString() ? found.text() : fallback;
    }

    // The text of an optional key whose empty value also takes the fallback.
    template <KeyName key>
    QString textOrDefault(const QString &fallback) const
    {
        const BaseDataValue &found = value<key>();
        return found.isString() && !found.bytes().isEmpty() ? found.text() : fallback;
    }

    // Reads the required keys, in order, into the targets; false as soon as
    // one is absent or empty (the element is then skipped), and the targets
    // after it are left alone. A key whose value the reader does not keep
    // takes the target `checked`, and no text is made for it.
    template <KeyName... required, typename... Targets>
    bool require(Targets &&...targets) const
    {
        static_assert(sizeof...(required) == sizeof...(Targets));
        bool ok = true;
        ((ok = ok && take<required>(targets)), ...);
        return ok;
    }

    // The elements of a list: none unless the key holds an array.
    template <KeyName key>
    BaseDataValue::Elements list() const
    {
        return value<key>().elements();
    }

private:
    template <KeyName key>
    static constexpr size_t index()
    {
        constexpr int found = keys.indexOf(key);
        static_assert(found >= 0, "the key is not in the list's KeyList");
        return size_t(found);
    }
    template <KeyName key>
    bool take(QString &target) const
    {
        const BaseDataValue &found = value<key>();
        if (!found.isString() || found.bytes().isEmpty())
            return false;
        target = found.text();
        return true;
    }
    template <KeyName key>
    bool take(const Checked &) const
    {
        const BaseDataValue &found = value<key>();
        return found.isString() && !found.bytes().isEmpty();
    }

    // The place of a member name among the keys, or -1.
    static int keyIndex(QByteArrayView name)
    {
        const auto length = size_t(name.size());
        if (length >= std::size(BY_LENGTH.start) - 1)
            return -1;
        for (unsigned k = BY_LENGTH.start[length]; k < BY_LENGTH.start[length + 1]; ++k) {
            const unsigned i = BY_LENGTH.index[k];
            if (keys.names[i].matches(name))
                return int(i);
        }
        return -1;
    }

    // The in-place parser keeps a member name that repeats once, so that
    // every element of a list names its keys with the same bytes at the same
    // place of the document's text: the key found for those bytes is kept by
    // their place (within one document, one place holds one name).
    struct NameCache
    {
        struct Entry
        {
            uint64_t place = ~uint64_t(0);
            int index = -1;
        };
        uint64_t serial = 0; // the document the places belong to
        Entry entries[64];

        int indexOf(QByteArrayView name, uint64_t place)
        {
            Entry &entry = entries[(place * 0x9E3779B97F4A7C15ull) >> 58];
            if (entry.place != place)
                entry = {place, keyIndex(name)};
            return entry.index;
        }
    };
    static NameCache &nameCache()
    {
        static thread_local NameCache cache;
        return cache;
    }

    // The keys ordered by length, so that a member name is compared only
    // with the keys of its own length.
    struct KeysByLength
    {
        unsigned char start[sizeof(KeyName::text) + 2] = {};
        unsigned char index[keys.size()] = {};
    };
    static constexpr KeysByLength BY_LENGTH = [] {
        KeysByLength table;
        for (size_t i = 0; i < keys.size(); ++i)
            ++table.start[keys.names[i].size + 1];
        for (size_t length = 1; length < std::size(table.start); ++length)
            table.start[length] += table.start[length - 1];
        unsigned char next[std::size(table.start)] = {};
        for (size_t i = 0; i < keys.size(); ++i) {
            const unsigned length = keys.names[i].size;
            table.index[table.start[length] + next[length]++] = static_cast<unsigned char>(i);
        }
        return table;
    }();

    BaseDataValue m_values[keys.size()];
};

// The top-level object: the version and the lists, in the reading order.
inline constexpr KeyList TOP_LEVEL_KEYS{
    "data_base_version", "desk_state_list", "desk_group_detail_list", "desk_name_list", "desk_group_list",
    "kind_group_list", "kind_group_detail_list", "kind_list", "request_kind_list", "request_list",
    "item_request_list", "up_item_mode_list", "customer_type_list", "item_max_order_number_list", "item_spec_list",
    "item_order_mode_list", "item_state_list", "item_describe_list", "item_list", "package_detail_list",
    "package_group_list", "reason_free_list", "reason_cancel_list", "menu_page_list", "menu_detail_list",
    "item_pic_list"};
class TopLevel : public Fields<TOP_LEVEL_KEYS>
{
public:
    using Fields::Fields;
};

} // namespace basedata
