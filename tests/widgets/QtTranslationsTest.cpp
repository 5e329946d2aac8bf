/*
 * Tests instalaTraducoesQt, which loads Qt's Brazilian Portuguese translations from a folder,
 * installs them and returns the translator, or null when the file is missing.
 */
#include "widgets/SagresApplication.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(QtTranslations, QtDialogTextsComeInPortugueseWhenTheFileIsPresent)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/qtbase_pt_BR.qm"))) << "install qt6-translations-l10n (make deps)";
    QTranslator* translator = SagresApplication::instalaTraducoesQt(folder);
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(translator->translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    // The caller owns the translator. Removing and deleting it leaves later tests with
    // untranslated Qt texts.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

TEST(QtTranslations, MissingFileLeavesQtInEnglish)
{
    QTemporaryDir empty;
    EXPECT_EQ(SagresApplication::instalaTraducoesQt(empty.path()), nullptr);
}
