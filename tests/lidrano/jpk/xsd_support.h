#pragma once
// Validation of the written JPK files against the official schemas, with libxml2 and the
// schemas' XML catalog (no network). The schemas are looked for in $LIDRANO_JPK_XSD, else in
// <checkout>/../shared/jpk-xsd, else in the repository's copy tests/data/jpk-xsd. Without them a
// validating test is skipped with a message; with LIDRANO_JPK_XSD_REQUIRED set (the CI run sets
// it) it fails instead.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace jpktest {

// The folder of the schemas, or the empty text when it is missing.
QString SchemaFolder();
bool SchemasRequired();
// The schema errors of the file (its schema chosen by the root element's namespace); empty
// when the file is valid. A file whose namespace no schema of the folder has is an error too.
QStringList ValidateJpk(const QString &file);

} // namespace jpktest

// At the start of a test that validates: skips (or fails, when the schemas are required) when
// the schemas are missing.
#define JPK_REQUIRE_SCHEMAS()                                                                              \
    do {                                                                                                   \
        if (jpktest::SchemaFolder().isEmpty()) {                                                           \
            if (jpktest::SchemasRequired())                                                                \
                FAIL() << "The JPK schemas are missing (set LIDRANO_JPK_XSD or put them in "               \
                          "<checkout>/../shared/jpk-xsd).";                                                \
            GTEST_SKIP() << "The JPK schemas are missing (LIDRANO_JPK_XSD or <checkout>/../shared/jpk-xsd); " \
                            "schema validation skipped.";                                                  \
        }                                                                                                  \
    } while (0)
