#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BaseDataValue;

// The parsed base-data file ("基础数据.txt"): the texts of its strings and
// numbers and, in document order, one small node per JSON value and member
// name, pointing into those texts. The file's cleaned UTF-8 text is parsed
// in place (basedata::parseInPlace): its strings are unescaped and moved to
// its front, and the rest of it is given back, so nothing is copied into a
// QString until the reader turns a value it wants into one, and the 13 MB
// of a large restaurant's menu take no more than their texts (a member name
// once) and 8 bytes per value.
//
// The document holds exactly what QJsonDocument::fromJson makes of the text.
// The in-place parser reads strict JSON only; where QJsonDocument reads a
// text otherwise (it takes a control character inside a string, an unknown
// escape, a lone high surrogate, numbers such as "1." or ".5", nesting is
// limited to 1024 levels, a number beyond a double is refused, a string's
// leading byte order mark is dropped unless escaped), the text is given to
// QJsonDocument and its result copied into the nodes. A name that repeats
// in an object is kept each time; readers take its last value, as
// QJsonObject does.
//
// The small reply texts of the POS server stay with Qt's JSON; this is for
// the base-data file only.
class BaseDataDocument
{
public:
    enum class Type : uint8_t { Null, False, True, Number, String, Array, Object };
    // Which parser reads the text: the in-place parser with QJsonDocument for
    // the texts it leaves to Qt, or QJsonDocument alone (for comparisons).
    enum class Parser { InPlace, Qt };

    // The file at path: its GB 18030 bytes decoded, a leading byte order
    // mark dropped and the line breaks cleaned up (basedata::decodeCleanText),
    // parsed as one JSON object. Nothing when the file is missing or cannot
    // be read, is not GB 18030 or does not hold a JSON object.
    static std::optional<BaseDataDocument> read(const QString &path);
    // The same for the file's bytes.
    static std::optional<BaseDataDocument> fromFileBytes(const QByteArray &bytes, Parser parser = Parser::InPlace);
    // A JSON object given as UTF-8 text, parsed as it stands: no decoding and
    // no clean-up (the sample restaurant's source, tests).
    static std::optional<BaseDataDocument> fromJson(const QByteArray &utf8, Parser parser = Parser::InPlace);

    BaseDataDocument(BaseDataDocument &&) noexcept;
    BaseDataDocument &operator=(BaseDataDocument &&) noexcept;
    ~BaseDataDocument();

    // The top-level object.
    BaseDataValue root() const;
    // Whether QJsonDocument read the text (the in-place parser left it to Qt, or Qt was asked for).
    bool readByQt() const { return m_readByQt; }
    // A number no other document of this process has: the texts of two
    // documents may come to lie at the same address, one after the other.
    uint64_t serial() const { return m_serial; }

    // One value or member name, in 8 bytes. Strings and numbers: where
    // their text starts in the document's text (a), and its length (b).
    // Arrays and objects: their count of elements or members (a), and the
    // index of the first node after their last one (b). b takes 29 bits: a
    // document's text is shorter than 512 MB (MAX_TEXT), and so are its
    // texts and its count of nodes.
    struct Node
    {
        Node() = default; // unwritten: see NodeList
        Node(Type type, uint32_t a, uint32_t b)
            : a(a)
            , m_typeAndB(uint32_t(type) | (b << 3))
        {
        }
        Type type() const { return Type(m_typeAndB & 7); }
        uint32_t b() const { return m_typeAndB >> 3; }
        void setB(uint32_t b) { m_typeAndB = (m_typeAndB & 7) | (b << 3); }

        uint32_t a;

    private:
        uint32_t m_typeAndB;
    };
    // Makes room for nodes without writing them: the parser makes room for
    // a large menu's hundreds of thousands at once, and writes each one it
    // keeps.
    template <typename T>
    struct UnwrittenAllocator : std::allocator<T>
    {
        template <typename U>
        struct rebind
        {
            using other = UnwrittenAllocator<U>;
        };
        UnwrittenAllocator() = default;
        template <typename U>
        UnwrittenAllocator(const UnwrittenAllocator<U> &) noexcept
        {
        }
        template <typename U>
        void construct(U *place) noexcept
        {
            ::new (static_cast<void *>(place)) U;
        }
        template <typename U, typename... Args>
        void construct(U *place, Args &&...args)
        {
            ::new (static_cast<void *>(place)) U(std::forward<Args>(args)...);
        }
    };
    using NodeList = std::vector<Node, UnwrittenAllocator<Node>>;
    // Texts this long or longer are not read (a tablet's menu takes a few
    // dozen megabytes).
    static constexpr qsizetype MAX_TEXT = qsizetype(1) << 29;

private:
    friend class BaseDataValue;
    enum class Outcome { Parsed, NotAnObject, Refused };
    struct ShortTexts;

    BaseDataDocument();
    // Parses text in place; Refused when Qt has to read it.
    Outcome parseInPlace(QByteArray text);
    // Reads text with QJsonDocument; false when it holds no JSON object.
    bool parseWithQt(const QByteArray &text);
    static std::optional<BaseDataDocument> parse(QByteArray text, Parser parser,
                                                 const std::function<QByteArray()> &again);

    QString text(const Node &node) const;
    QString decode(const char *bytes, uint32_t length) const;

    QByteArray m_text;          // the strings and numbers the nodes point into, and 16 spare bytes after them
    NodeList m_nodes;  // in document order; the first is the top-level object
    bool m_readByQt = false;
    mutable std::unique_ptr<ShortTexts> m_shortTexts; // short texts, made once and shared
    uint64_t m_serial = 0;
};

// One value of a BaseDataDocument, or none (a key that is absent): a handle
// that is valid while its document lives and is not moved.
class BaseDataValue
{
public:
    using Type = BaseDataDocument::Type;

    BaseDataValue() = default;

    Type type() const { return m_node ? m_node->type() : Type::Null; }
    // The serial of the document the value belongs to (0 for none).
    uint64_t documentSerial() const { return m_document ? m_document->serial() : 0; }
    bool isString() const { return m_node && m_node->type() == Type::String; }
    bool isNumber() const { return m_node && m_node->type() == Type::Number; }
    bool isArray() const { return m_node && m_node->type() == Type::Array; }
    bool isObject() const { return m_node && m_node->type() == Type::Object; }

    // A string's text, as QJsonValue::toString gives it (short ASCII texts
    // shared between all the values that hold them); a null text otherwise.
    QString text() const { return isString() ? m_document->text(*m_node) : QString(); }
    // The UTF-8 of a string or the text of a number, as held; empty otherwise.
    QByteArrayView bytes() const
    {
        if (!isString() && !isNumber())
            return {};
        return QByteArrayView(m_document->m_text.constData() + m_node->a, m_node->b());
    }
    // A number as QJsonValue::toDouble gives it; 0 for anything else.
    double number() const;
    // The value as QJsonDocument would have given it.
    QJsonValue toJsonValue() const;

    // The elements of an array or the members of an object, in document order.
    qsizetype size() const;
    struct Member;
    class Elements;
    class Members;
    Elements elements() const; // nothing for a value that is not an array
    Members members() const;   // nothing for a value that is not an object
    // Calls take(name, place, value) for each member of an object, in
    // document order: place is where the name's bytes lie in the document's
    // text (offset and length in one number), the same for every member
    // whose name the in-place parser kept once.
    template <typename Take>
    void forEachMember(Take &&take) const;

private:
    friend class BaseDataDocument;
    using Node = BaseDataDocument::Node;
    BaseDataValue(const BaseDataDocument *document, const Node *node)
        : m_document(document)
        , m_node(node)
    {
    }
    // The node after this value and everything inside it.
    const Node *next() const
    {
        return m_node->type() == Type::Array || m_node->type() == Type::Object
                   ? m_document->m_nodes.data() + m_node->b()
                   : m_node + 1;
    }

    const BaseDataDocument *m_document = nullptr;
    const Node *m_node = nullptr;
};

struct BaseDataValue::Member
{
    QByteArrayView name; // UTF-8 of the member's name
    BaseDataValue value;
};

class BaseDataValue::Elements
{
public:
    class iterator
    {
    public:
        BaseDataValue operator*() const { return m_value; }
        iterator &operator++()
        {
            m_value.m_node = m_value.next();
            return *this;
        }
        bool operator!=(const iterator &other) const { return m_value.m_node != other.m_value.m_node; }

    private:
        friend class Elements;
        explicit iterator(BaseDataValue value) : m_value(value) {}
        BaseDataValue m_value;
    };
    iterator begin() const { return iterator(m_first); }
    iterator end() const { return iterator(m_end); }
    bool empty() const { return m_first.m_node == m_end.m_node; }

private:
    friend class BaseDataValue;
    BaseDataValue m_first, m_end;
};

class BaseDataValue::Members
{
public:
    class iterator
    {
    public:
        Member operator*() const
        {
            const BaseDataValue value(m_name.m_document, m_name.m_node + 1);
            return {m_name.bytes(), value};
        }
        iterator &operator++()
        {
            m_name.m_node = BaseDataValue(m_name.m_document, m_name.m_node + 1).next();
            return *this;
        }
        bool operator!=(const iterator &other) const { return m_name.m_node != other.m_name.m_node; }

    private:
        friend class Members;
        explicit iterator(BaseDataValue name) : m_name(name) {}
        BaseDataValue m_name;
    };
    iterator begin() const { return iterator(m_first); }
    iterator end() const { return iterator(m_end); }

private:
    friend class BaseDataValue;
    BaseDataValue m_first, m_end;
};

inline BaseDataValue::Elements BaseDataValue::elements() const
{
    Elements range;
    if (isArray()) {
        range.m_first = BaseDataValue(m_document, m_node + 1);
        range.m_end = BaseDataValue(m_document, m_document->m_nodes.data() + m_node->b());
    }
    return range;
}

template <typename Take>
void BaseDataValue::forEachMember(Take &&take) const
{
    if (!isObject())
        return;
    const Node *const nodes = m_document->m_nodes.data();
    const char *const text = m_document->m_text.constData();
    const Node *const end = nodes + m_node->b();
    for (const Node *name = m_node + 1; name != end;) {
        const Node *const value = name + 1;
        take(QByteArrayView(text + name->a, name->b()), uint64_t(name->a) << 32 | name->b(),
             BaseDataValue(m_document, value));
        name = value->type() == Type::Array || value->type() == Type::Object ? nodes + value->b() : value + 1;
    }
}

inline BaseDataValue::Members BaseDataValue::members() const
{
    Members range;
    if (isObject()) {
        range.m_first = BaseDataValue(m_document, m_node + 1);
        range.m_end = BaseDataValue(m_document, m_document->m_nodes.data() + m_node->b());
    }
    return range;
}
