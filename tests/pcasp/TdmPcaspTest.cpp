/*
 * Builds a temporary VORA_8 tree holding copies of the fixture databases, under the file names and
 * folders Tdm looks for with year 2016. It then checks that DataModuleCreate builds PCASP_OBJ from
 * the entity's state and year: PB gives chart PB and revenue tables SP, and a known expense
 * resolves. A second DataModuleCreate keeps the object it already made.
 */
#include "PcaspBases.h"

#include "session/Tdm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A local installation: the year's database in VORA_8/ARQ2016 and the reference
// database in VORA_8/TABDEF, copies of the test databases.
TEST(TdmPcasp, DataModuleCreatesTheServiceOnceForTheEntitysStateAndYear)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString vora8 = raiz.path() + u"/VORA_8/"_s;
    ASSERT_TRUE(QDir().mkpath(vora8 + u"ARQ2016"_s));
    ASSERT_TRUE(QDir().mkpath(vora8 + u"TABDEF"_s));
    const PcaspBases& bases = PcaspBases::instance();
    ASSERT_TRUE(QFile::copy(bases.vora.path(), vora8 + u"ARQ2016/VORA2016.FDB"_s));
    ASSERT_TRUE(QFile::copy(bases.pcasp.path(), vora8 + u"TABDEF/TCE_PCASP.FDB"_s));

    VoraIni ini;
    ini.ano = u"2016"_s;
    ini.caminhoBaseDados = vora8;
    ini.usuarioBanco = QString::fromLatin1(TestDatabase::kUser);
    ini.senhaBanco = QString::fromLatin1(TestDatabase::kPassword);
    // The second argument is the path separator Tdm uses when joining vora8 with the year and
    // reference folders.
    Tdm tdm(ini, u'/');

    tdm.DataModuleCreate();
    ASSERT_TRUE(tdm.PCASP_OBJ);
    const IPCASP* criado = tdm.PCASP_OBJ.get();
    EXPECT_EQ(tdm.PCASP_OBJ->UFPlano(), u"PB"_s);
    EXPECT_EQ(tdm.PCASP_OBJ->UFReceita(), u"SP"_s);
    EXPECT_TRUE(tdm.PCASP_OBJ->UtilizaPcasp());
    EXPECT_EQ(tdm.PCASP_OBJ->ConsultaDespesa(u"3.3.90.39.05"_s)->ContaDebito(), u"332390100"_s);

    // Comparing raw pointers shows that the service was neither rebuilt nor replaced.
    tdm.DataModuleCreate();
    EXPECT_EQ(tdm.PCASP_OBJ.get(), criado);
}

} // namespace
