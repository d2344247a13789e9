/*
 * Validates a written file with libxml2 and returns the complaints as text, an empty list meaning
 * valid. The root element's namespace picks the schema file, which is looked up in the schema
 * folder, parsed on first use and kept in a cache until the program ends. libxml2 and its catalog
 * are set up once, before the first schema is parsed, because the schemas' imports are resolved
 * through that catalog. Parsing and validation report through the same callback, each into a list
 * of its own: the schema's errors stay with the cached schema, the document's go to the caller.
 */
#include "xsd_support.h"
#include "sourcedir.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>
#include <map>
#include <memory>

namespace jpktest {

namespace {

// The main schema of each root namespace.
const std::map<QString, QString> &schemas()
{
    // The key must equal the namespace in the file to the letter, the closing slash included; the
    // value is a file name within the schema folder.
    static const std::map<QString, QString> m = {
        {QStringLiteral("http://crd.gov.pl/wzor/2020/05/08/9393/"), QStringLiteral("JPK_V7M_1_v1-2E.xsd")},
        {QStringLiteral("http://crd.gov.pl/wzor/2020/05/08/9394/"), QStringLiteral("JPK_V7K_1_v1-2E.xsd")},
        {QStringLiteral("http://crd.gov.pl/wzor/2021/12/27/11148/"), QStringLiteral("JPK_V7M_2_v1-0E.xsd")},
        {QStringLiteral("http://crd.gov.pl/wzor/2021/12/27/11149/"), QStringLiteral("JPK_V7K_2_v1-0E.xsd")},
        {QStringLiteral("http://crd.gov.pl/wzor/2025/12/19/14090/"), QStringLiteral("JPK_V7M_3_v1-0E.xsd")},
        {QStringLiteral("http://crd.gov.pl/wzor/2025/12/19/14089/"), QStringLiteral("JPK_V7K_3_v1-0E.xsd")},
        {QStringLiteral("http://jpk.mf.gov.pl/wzor/2017/11/13/1113/"), QStringLiteral("JPK_VAT_3_v1-1.xsd")},
        {QStringLiteral("http://jpk.mf.gov.pl/wzor/2016/10/26/10261/"), QStringLiteral("JPK_VAT_2_v1-0.xsd")},
    };
    return m;
}

// libxml2 hands back the pointer given when the callback was registered, so that must be a
// QStringList which outlives the parse or validation. The messages of libxml2 end in a line break,
// hence the trimming.
void collect(void *userData, xmlErrorPtr error)
{
    auto *errors = static_cast<QStringList *>(userData);
    *errors << QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed());
}

// A null schema means that parsing failed, and errors then says why.
struct Schema {
    xmlSchemaPtr schema = nullptr;
    QStringList errors;
};

// The parsed schemas, freed with libxml2's own state when the test program ends (leak checking
// watches every test program).
struct SchemaCache {
    std::map<QString, Schema> schemas;
    ~SchemaCache()
    {
        // The schemas go first, while libxml2's global state still exists; the catalog and the
        // parser are cleaned up after them. A failed schema is null here, which xmlSchemaFree
        // accepts.
        for (auto &[file, s] : schemas)
            xmlSchemaFree(s.schema);
        xmlCatalogCleanup();
        xmlCleanupParser();
    }
};

// Each schema is parsed once per test program.
Schema &schemaOf(const QString &file)
{
    // Built on the first call and destroyed at program exit, which is what runs the cleanup above.
    static SchemaCache holder;
    std::map<QString, Schema> &cache = holder.schemas;
    auto it = cache.find(file);
    if (it != cache.end())
        return it->second;
    // The initialiser of a static runs once, so the catalog of the first call serves the whole
    // program, even if the schema folder changes later.
    static const bool ready = [] {
        xmlInitParser();
        xmlLoadCatalog(QFile::encodeName(SchemaFolder() + QStringLiteral("/catalog.xml")).constData());
        // Whatever the catalog does not map stays unread: nothing is fetched from the network.
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
        return true;
    }();
    (void)ready;
    // The entry is made before parsing so that the callback writes into its final place; a
    // std::map does not move its entries, so returned references stay good as more schemas are
    // added. A failed parse is remembered too and not tried again.
    Schema &s = cache[file];
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(QFile::encodeName(file).constData());
    xmlSchemaSetParserStructuredErrors(pc, collect, &s.errors);
    s.schema = xmlSchemaParse(pc);
    xmlSchemaFreeParserCtxt(pc);
    return s;
}

} // namespace

QString SchemaFolder()
{
    // The schemas beside the checkout are the reference; the copy kept in the repository serves
    // a checkout made anywhere else (its checksums are tested against SHA256SUMS).
    const QString env = qEnvironmentVariable("LIDRANO_JPK_XSD");
    // A folder named by the variable is the sole candidate: if it has no catalog.xml the result is
    // empty, with no falling back to the other two.
    const QStringList candidates = env.isEmpty() ? QStringList{QStringLiteral(LIDRANO_SOURCE_DIR "/../shared/jpk-xsd"),
                                                               QStringLiteral(LIDRANO_SOURCE_DIR "/tests/data/jpk-xsd")}
                                                 : QStringList{env};
    for (const QString &dir : candidates)
        if (QFileInfo::exists(dir + QStringLiteral("/catalog.xml")))
            return QDir(dir).absolutePath();
    return QString();
}

// Any non-empty value counts, so setting it to 0 also makes the schemas required.
bool SchemasRequired() { return !qEnvironmentVariable("LIDRANO_JPK_XSD_REQUIRED").isEmpty(); }

QStringList ValidateJpk(const QString &file)
{
    QStringList errors;
    const QString folder = SchemaFolder();
    if (folder.isEmpty())
        return {QStringLiteral("no schemas")};
    // The unique_ptr frees the document on each of the early returns below. A file that cannot be
    // read gives null as well and is reported by the same message.
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadFile(QFile::encodeName(file).constData(), nullptr, XML_PARSE_NONET), xmlFreeDoc);
    if (!doc)
        return {QStringLiteral("not well-formed XML: ") + file};
    const xmlNode *root = xmlDocGetRootElement(doc.get());
    const QString ns = root && root->ns ? QString::fromUtf8(reinterpret_cast<const char *>(root->ns->href)) : QString();
    const auto it = schemas().find(ns);
    if (it == schemas().end())
        return {QStringLiteral("no schema for the namespace '%1'").arg(ns)};
    Schema &s = schemaOf(folder + u'/' + it->second);
    // The parser's own errors follow the message, so a missing import can be told from a missing
    // file.
    if (!s.schema)
        return QStringList{QStringLiteral("schema not loaded: ") + it->second} + s.errors;
    // The validation context belongs to this call and is freed below; the schema belongs to the
    // cache and must not be.
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(s.schema);
    xmlSchemaSetValidStructuredErrors(vc, collect, &errors);
    const int rc = xmlSchemaValidateDoc(vc, doc.get());
    xmlSchemaFreeValidCtxt(vc);
    // A non-zero code can come without a message, for instance on an internal error of libxml2.
    // Without this line such a file would pass as valid.
    if (rc != 0 && errors.isEmpty())
        errors << QStringLiteral("invalid (libxml2 code %1)").arg(rc);
    return errors;
}

} // namespace jpktest
