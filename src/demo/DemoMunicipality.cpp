#include "DemoMunicipality.h"

#include "core/db/Transaction.h"

#include <QVariant>

#include <algorithm>

namespace {

constexpr qint64 kReal = 100;   // amounts are kept in cents

QVariant orNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString pad(qint64 number, int width)
{
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// Percentage of an amount, rounded to the cent.
qint64 percentOf(qint64 amount, int percentTimesTen)
{
    return (amount * percentTimesTen + 500) / 1000;
}

const char* const kFirstNames[] = {"JOSE", "MARIA", "ANTONIO", "FRANCISCA", "JOAO", "ANA", "FRANCISCO", "LUCIA",
                                   "CARLOS", "RITA", "PAULO", "JOSEFA", "PEDRO", "SEVERINA", "MANOEL", "TEREZA"};
const char* const kSurnames[] = {"DA SILVA", "DOS SANTOS", "DE SOUSA", "PEREIRA", "DE OLIVEIRA", "FERREIRA",
                                 "DE LIMA", "ALVES", "BARBOSA", "CAVALCANTI", "DE ARAUJO", "MEDEIROS", "DANTAS",
                                 "NOBREGA", "QUEIROGA", "BEZERRA"};
const char* const kPlaces[] = {"SOL NASCENTE", "BOA VISTA", "PARAIBANA", "DO SERTAO", "CARIRI", "BORBOREMA",
                               "LITORAL", "NORDESTE", "SAO JOSE", "SANTA RITA", "PIANCO", "SERIDO"};
const char* const kSuffixes[] = {" LTDA", " EIRELI", " LTDA ME", " S/A"};

} // namespace

QString DemoMunicipality::cfpro(const Sheet& s) const
{
    if (s.action < 0)
        return QString();
    const Action& a = actions_[static_cast<size_t>(s.action)];
    return QStringLiteral("%1.%2.%3.%4").arg(a.funcao, a.subfuncao, a.programa, a.projativ);
}

DemoMunicipality::DemoMunicipality(db::Transaction& transaction, int year, int scale, bool withErrors)
    : tr_(transaction), year_(year), scale_(std::max(1, scale)), withErrors_(withErrors), rng_(20160101u)
{
}

DemoMunicipality::~DemoMunicipality() = default;

// ---------------------------------------------------------------- helpers

DemoTable& DemoMunicipality::table(const QString& name)
{
    return *tables_.at(name);
}

void DemoMunicipality::openTables()
{
    const auto add = [this](const char* name, const char* columns) {
        const QString table = QString::fromLatin1(name);
        tables_[table] = std::make_unique<DemoTable>(tr_, table,
                                                     QString::fromLatin1(columns).split(QLatin1Char(','), Qt::SkipEmptyParts));
    };
    add("CADCLI", "MEXER,EST,CLNT1,CGC,ENDERE,EMPRESA,FORMATO_EMP,BLOQBANCO,PCASP,CID,PREN,PRE");
    add("TABEMPRESA", "EMPRESA,NOME,CODAUDESP,TIPO");
    add("PARAMORC", "LEI");
    add("TABPODER", "PODER,NOME");
    add("TABORGAO", "PODER,ORGAO,NOME");
    add("TABUNIDADE", "PODER,ORGAO,UNIDADE,CODLO,NOME,CODAUDESP,CODTCE,SAGRES_NOME,SAGRES_CPF,SAGRES_ATO,DT_INSERIR");
    add("DESORC", "CODLO,EMPRESA");
    add("TABPROGRAMA", "PROGRAMA,NOME,OBJ_MILENIO,DT_INSERIR");
    add("PPATABPROGRAMAS", "PROGRAMA,OBJETIVOS");
    add("TABPROJATIV", "PROJATIV,NOME,TIPO,INDICADOR,UNIDADE,DT_INSERIR");
    add("TABACAO", "PROJATIV,ACAO,NOME");
    add("TABCATEC", "CATEC,COD_TCE,CATEGORIA,GRUPO,MODALIDADE,ELEMENTO,DESDOBRO,NOME");
    add("FONINDUSO", "FONINDUSO,NOME");
    add("FONGRUPO", "FONGRUPO,NOME");
    add("FONCODIGO", "FONCODIGO,NOME");
    add("VINGRUPO", "VINGRUPO,VINGRUPONOME");
    add("VINCODIGO", "VINGRUPO,VINCODIGO,VINCODIGONOME,VINCODIGO_TCE");
    add("EXTRA", "EXTRA,EMPRESA,NOME,BALCO,BALCO_TCE,SALDOINICIAL");
    add("DESDIS", "FICHA,EMPRESA,CODLO,EXTRA,BALCO,COD_TCE,EXP_TCE,FICHA_EXTRA,RPROC,DT_INSERIR,FUNCAO,SUBFUNCAO,"
                  "PROGRAMA,PROJATIV,ACAO,CATEGORIA,GRUPO,MODALIDADE,ELEMENTO,DESDOBRO,DOTAC,CREDITO,ESPECIAL,CFPRO,"
                  "PODER,ORGAO,UNIDADE,SATUA,FONINDUSO,FONGRUPO,FONCODIGO,VINGRUPO,VINCODIGO");
    add("CADDECRETO", "DECRETO,LEI,DTLAN");
    add("DESALD", "FICHA,DTLAN,DECRETO,IE,VALOR,NLANC,EXCECAO");
    add("PPA_CADASTRO", "CODLEI,LEI,DTAPROV,TIPO_LANC,MODULO,ANOINI,DTINIALT");
    add("PPA_PROGRAMA", "CODPROG,PROGRAMA");
    add("PPA_ACOES", "CODACAO,CODPROG,CODLEI,PROJATIV,EMPRESA,TIPO_LANC,ANO1,ANO2,ANO3,ANO4");
    add("PPA_ACAOALT", "CODACAO,CODLEI,CODPROG,SITUACAO,ANO1,ANO2,ANO3,ANO4");
    add("DESFOR", "CODIF,INSMF,NOME");
    add("CADOBRA", "SEQUENCIAL,NUMEROTCE");
    add("CADLICITACAO", "NLICITACAO,MODLIC,CARONA,LICITACAO");
    add("DESPES", "PKEMP,PKEMPA,FICHA,NEMPG,DATAE,VADEM,TPEM,PRODU,DTLIQ,CODIF,CATEC,CATEC_ANT,CATEGORIA,GRUPO,"
                  "MODALIDADE,ELEMENTO,DESDOBRO,PROCLIC,NUMLIC,CODOBRA,VINGRUPO,VINCODIGO,CODLO_ANT,CFPRO_ANT,DOCUM,"
                  "BALCO_CREDITO,BALCO_DEBITO,PRECATORIO,REFORCO");
    add("DESSUB", "PKEMP,NUMSUB,NUMSUBA,DTLAN,VALOR,DOC,TCMCE_TIPOFOLHA");
    add("NOTA", "PKEMP,NUMSUB,NOTA,SERIE,DTLAN");
    add("DESCON", "CONTA,BANCO,AGENCIA,RECUR,EMPRESA,BALCO,CONTAC,BALCO_TCE,DT_INSERIR,DTLAN,SALDOINICIAL,VINGRUPO,"
                  "VINCODIGO");
    add("DESCON_DETALHE", "CONTA,CONTAD,BALCO_TCE,VINGRUPO,VINCODIGO");
    add("DESCON_EXTRATO", "CONTA,DTLAN,SALDO");
    add("DESCON_PENDENCIA", "ID,CONTA,GRUPO,NOME,DTLAN,CHEQN,DEBIT,CREDI,DTBAIXA");
    add("ORDPAG", "ORDPG,COMP,DTPAG");
    add("RATEIO_PAGAMENTO", "ID,ORDPG,ORDPGSEQ,ITEM,PKEMP,NEMPG,NUMSUB,DESCO,ANULA,CONTA,CONTAD,CHEQN,VALOR,DTLAN,"
                            "EMPRESA");
    add("TRANSFENTIDADE", "ENTIDADEORIGEM,ENTIDADEDESTINO,CONTAORIGEM,CONTADESTINO,VALOR,DTLAN");
    add("RECTAB", "CODRE,NOMRE,TIPO,VALIDO,CODRE_ORIGEM");
    add("RECDIS", "FICHA,EMPRESA,CODRE,COD_TCE,EXP_TCE,EXTRA,BALCO,FICHA_EXTRA,INSS,IRRF,PREV,VINGRUPO,VINCODIGO,"
                  "ORCADA");
    add("RECORC_DEDUCOES", "FICHA,CODRE_REF,CODRE,COD_TCE,VALOR");
    add("RECEIT", "FICHA,PKEMP,NUMSUB,VAREC,DTLAN,FICHADEDUZ,CONTA");
    add("CONPLA_VORA", "BALCO,TITCO,DT_INSERIR");
    add("CONPLA_TCE", "BALCO,TITCO,ESPECIFIC,IDENTIFICADOR_SUP_FINAN");
    add("PT_CADPATD", "CODIGO_DES,NOME_DES,EMPRESA_DES");
    add("PT_CADPATS", "CODIGO_SET,NOME_SET,CODIGO_DES_SET");
    add("PT_CADPAT", "CODIGO_PAT,BALCO_PAT,DISCR_PAT,CHAPA_PAT,CODIGO_SET_ATU_PAT");
    add("PT_MOVBEM", "CODIGO_PAT_MOV,DATA_MOV,VALOR_MOV,TIPO_MOV");
    add("TCEPB_ORDENADOR", "CODIGO,UNIDADE,NOME,DTPRESTACAO");
    add("TCEPB_TIPOFOLHA", "CODIGO,DESCRICAO,DATACAD");
    add("TCEPI_LICIT", "EMPRESA,NUMERO,MODALIDADE,DATAHOMO");
    add("TCEPI_PARTICIPANTES", "EMPRESA,NUMERO,MODALIDADE,DOCUMENTO");
    journal_ = std::make_unique<DemoJournal>(tr_);
}

// The standard generator's output is fixed by the standard, so plain modulo keeps the
// data the same with every library.
int DemoMunicipality::between(int low, int high)
{
    return low + static_cast<int>(rng_() % static_cast<unsigned>(high - low + 1));
}

bool DemoMunicipality::chance(int percent)
{
    return between(0, 99) < percent;
}

qint64 DemoMunicipality::amountBetween(qint64 low, qint64 high)
{
    const quint64 wide = (static_cast<quint64>(rng_()) << 32) | rng_();
    return low + static_cast<qint64>(wide % static_cast<quint64>(high - low + 1));
}

QString DemoMunicipality::cnpj()
{
    return QStringLiteral("%1.%2.%3/0001-%4")
        .arg(pad(between(1, 99), 2), pad(between(0, 999), 3), pad(between(0, 999), 3), pad(between(0, 99), 2));
}

QString DemoMunicipality::cpf()
{
    return QStringLiteral("%1.%2.%3-%4")
        .arg(pad(between(1, 999), 3), pad(between(0, 999), 3), pad(between(0, 999), 3), pad(between(0, 99), 2));
}

QString DemoMunicipality::digits(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.isDigit())
            out += c;
    }
    return out;
}

QDate DemoMunicipality::monthEndDate(int m) const
{
    return QDate(year_, m, 1).addMonths(1).addDays(-1);
}

QString DemoMunicipality::folhaCode(int m) const
{
    return QStringLiteral("%1").arg(100 + m);
}

qint64 DemoMunicipality::balance(const Account& a, int m) const
{
    qint64 total = a.opening;
    for (int i = 1; i <= m; ++i)
        total += a.flow[static_cast<size_t>(i)];
    return total;
}

void DemoMunicipality::schedule(const QDate& date, std::function<void()> event)
{
    if (date.year() != year_)
        return;   // after the end of the year: stays payable, or is never liquidated
    events_[static_cast<size_t>(date.month())].push_back(std::move(event));
}

// ---------------------------------------------------------------- build

void DemoMunicipality::build()
{
    openTables();
    defineEntities();
    createSuppliers();
    defineStructure();
    defineAccounts();
    defineRevenue();
    writeSettings();
    priorYear();
    for (int m = 1; m <= 12; ++m)
        month(m);
    finish();
}

void DemoMunicipality::defineEntities()
{
    const auto add = [this](int code, const QString& nome, int tipo, int codaudesp, const QString& adminCodlo) {
        Entity e;
        e.code = code;
        e.nome = nome;
        e.tipo = tipo;
        e.codaudesp = codaudesp;
        e.cnpj = cnpj();
        e.adminCodlo = adminCodlo;
        entities_.push_back(e);
    };
    add(kCityHall, QStringLiteral("PREFEITURA MUNICIPAL DE SERRA DO SOL"), 1, 201001, QStringLiteral("0200401"));
    add(kChamber, QStringLiteral("CÂMARA MUNICIPAL DE SERRA DO SOL"), 2, 201002, QStringLiteral("0100101"));
    add(kFund, QStringLiteral("FUNDO MUNICIPAL DE SAÚDE DE SERRA DO SOL"), 3, 201001, QStringLiteral("0200701"));
}

int DemoMunicipality::addSupplier(const QString& nome, const QString& insmf)
{
    Supplier s;
    s.codif = static_cast<int>(suppliers_.size()) + 1;
    s.nome = nome;
    s.insmf = insmf;
    suppliers_.push_back(s);
    return static_cast<int>(suppliers_.size()) - 1;
}

void DemoMunicipality::createSuppliers()
{
    const auto company = [this](const QString& activity) {
        const QString nome = activity + QLatin1Char(' ') + QString::fromLatin1(kPlaces[between(0, 11)])
            + QString::fromLatin1(kSuffixes[between(0, 3)]);
        return addSupplier(nome, cnpj());
    };
    const QStringList trade = {QStringLiteral("COMERCIAL"), QStringLiteral("DISTRIBUIDORA"),
                               QStringLiteral("AUTO POSTO"), QStringLiteral("PAPELARIA"), QStringLiteral("ALIMENTOS")};
    const QStringList services = {QStringLiteral("SERVICOS"), QStringLiteral("CONSULTORIA"),
                                  QStringLiteral("TRANSPORTES"), QStringLiteral("GRAFICA"),
                                  QStringLiteral("LIMPEZA E CONSERVACAO"), QStringLiteral("CLINICA")};
    for (int i = 0; i < 10 + 4 * scale_; ++i)
        companies_.push_back(company(i % 2 ? trade[between(0, 4)] : services[between(0, 5)]));
    for (int i = 0; i < 3 + scale_; ++i)
        builders_.push_back(company(QStringLiteral("CONSTRUTORA")));
    for (int i = 0; i < 2 + scale_; ++i)
        computerShops_.push_back(company(QStringLiteral("INFORMATICA")));
    for (int i = 0; i < 12 + 4 * scale_; ++i) {
        const QString nome = QString::fromLatin1(kFirstNames[between(0, 15)]) + QLatin1Char(' ')
            + QString::fromLatin1(kSurnames[between(0, 15)]) + QLatin1Char(' ')
            + QString::fromLatin1(kSurnames[between(0, 15)]);
        persons_.push_back(addSupplier(nome, cpf()));
    }
    rppsSupplier_ = addSupplier(QStringLiteral("INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE SERRA DO SOL"), cnpj());
    inssSupplier_ = addSupplier(QStringLiteral("INSTITUTO NACIONAL DO SEGURO SOCIAL"), cnpj());
    for (Entity& e : entities_)
        e.payrollSupplier = addSupplier(QStringLiteral("FOLHA DE PAGAMENTO - ") + e.nome, e.cnpj);
    if (withErrors_)
        noDocumentSupplier_ = addSupplier(QStringLiteral("FORNECEDOR SEM DOCUMENTO"), QString());
}

void DemoMunicipality::defineStructure()
{
    // Units: PODER + ORGAO + UNIDADE make the 7-character unit code.
    const auto unit = [this](const char* poder, const char* orgao, const char* nome, int codaudesp, int entity,
                             int month) {
        Unit u;
        u.poder = QString::fromLatin1(poder);
        u.orgao = QString::fromLatin1(orgao);
        u.unidade = QStringLiteral("01");
        u.nome = QString::fromUtf8(nome);
        u.codaudesp = codaudesp;
        u.entity = entity;
        u.month = month;
        u.secretario = QString::fromLatin1(kFirstNames[between(0, 15)]) + QLatin1Char(' ')
            + QString::fromLatin1(kSurnames[between(0, 15)]);
        u.cpf = digits(cpf());
        u.ato = QString::number(between(1, 4));
        u.codtce = entity == kFund ? QStringLiteral("2") : QStringLiteral("1");
        units_.push_back(u);
        return static_cast<int>(units_.size()) - 1;
    };
    const int camara = unit("01", "001", "CÂMARA MUNICIPAL", 1001, kChamber, 1);
    const int gabinete = unit("02", "002", "GABINETE DO PREFEITO", 2001, kCityHall, 1);
    const int administracao = unit("02", "003", "SECRETARIA DE ADMINISTRAÇÃO", 3001, kCityHall, 1);
    unit("02", "004", "SECRETARIA DE FINANÇAS", 4001, kCityHall, 1);
    const int educacao = unit("02", "005", "SECRETARIA DE EDUCAÇÃO", 5001, kCityHall, 1);
    const int infraestrutura = unit("02", "006", "SECRETARIA DE INFRAESTRUTURA", 6001, kCityHall, 1);
    const int saude = unit("02", "007", "FUNDO MUNICIPAL DE SAÚDE", 7001, kFund, 1);
    const int assistencia = unit("02", "008", "SECRETARIA DE ASSISTÊNCIA SOCIAL", 8001, kCityHall, 3);
    const int ambiente = unit("02", "009", "SECRETARIA DE MEIO AMBIENTE", 9001, kCityHall, 7);
    const int cultura = unit("02", "010", "SECRETARIA DE CULTURA", 10001, kCityHall, 10);
    const int financas = 3;

    const auto program = [this](const char* code, const char* nome, int objetivo, int month, const char* objetivos) {
        programs_.push_back({QString::fromLatin1(code), QString::fromUtf8(nome), objetivo, month,
                             QString::fromUtf8(objetivos)});
    };
    program("0001", "PROCESSO LEGISLATIVO", 8, 1, "Garantir o funcionamento do Poder Legislativo municipal.");
    program("0002", "GESTÃO ADMINISTRATIVA E FINANCEIRA", 8, 1,
            "Manter a administração municipal, suas finanças e seus servidores.");
    program("0003", "EDUCAÇÃO DE QUALIDADE", 2, 1,
            "Ampliar o acesso e melhorar a qualidade do ensino fundamental e da educação infantil.");
    program("0004", "SAÚDE PARA TODOS", 4, 1, "Garantir a atenção básica à saúde da população.");
    program("0005", "INFRAESTRUTURA URBANA", 7, 1, "Pavimentar, drenar e manter as vias e os espaços públicos.");
    program("0006", "ASSISTÊNCIA SOCIAL", 1, 3, "Proteger as famílias em situação de vulnerabilidade social.");
    program("0009", "ESPORTE E LAZER", 9, 5, "");
    program("0007", "MEIO AMBIENTE", 7, 7, "Preservar os recursos naturais do município.");
    program("0008", "CULTURA", 9, 10, "Difundir e preservar a cultura local.");

    const auto action = [this](const char* code, const char* nome, char tipo, const char* programa, const char* funcao,
                               const char* subfuncao, int unit, int month) {
        Action a;
        a.projativ = QString::fromLatin1(code);
        a.nome = QString::fromUtf8(nome);
        a.tipo = QLatin1Char(tipo);
        a.programa = QString::fromLatin1(programa);
        a.funcao = QString::fromLatin1(funcao);
        a.subfuncao = QString::fromLatin1(subfuncao);
        a.unit = unit;
        a.month = month;
        a.indicador = tipo == '1' ? QStringLiteral("OBRA EXECUTADA") : QStringLiteral("ATIVIDADE MANTIDA");
        a.medida = tipo == '1' ? QStringLiteral("PERCENTUAL EXECUTADO") : QStringLiteral("UNIDADE MANTIDA");
        actions_.push_back(a);
        return static_cast<int>(actions_.size()) - 1;
    };
    struct SheetPlan { int action; const char* element; const char* vingrupo; const char* vincodigo; };
    std::vector<SheetPlan> plans;
    const auto sheetsOf = [&plans](int action, std::initializer_list<const char*> elements, const char* vingrupo,
                                   const char* vincodigo) {
        for (const char* element : elements)
            plans.push_back({action, element, vingrupo, vincodigo});
    };
    // Initial budget.
    int a = action("2001", "MANUTENÇÃO DAS ATIVIDADES LEGISLATIVAS", '2', "0001", "01", "031", camara, 1);
    sheetsOf(a, {"3.1.90.11", "3.1.90.13", "3.3.90.14", "3.3.90.30", "3.3.90.39", "4.4.90.52"}, "001", "001");
    a = action("2002", "MANUTENÇÃO DO GABINETE DO PREFEITO", '2', "0002", "04", "122", gabinete, 1);
    sheetsOf(a, {"3.1.90.11", "3.3.90.14", "3.3.90.30", "3.3.90.39"}, "001", "001");
    a = action("2003", "MANUTENÇÃO DA SECRETARIA DE ADMINISTRAÇÃO", '2', "0002", "04", "122", administracao, 1);
    sheetsOf(a, {"3.1.90.11", "3.1.90.13", "3.3.90.30", "3.3.90.36", "3.3.90.39", "4.4.90.52"}, "001", "001");
    a = action("2004", "MANUTENÇÃO DA SECRETARIA DE FINANÇAS", '2', "0002", "04", "123", financas, 1);
    sheetsOf(a, {"3.1.90.11", "3.3.90.30", "3.3.90.39"}, "001", "001");
    a = action("2005", "MANUTENÇÃO DO ENSINO FUNDAMENTAL", '2', "0003", "12", "361", educacao, 1);
    sheetsOf(a, {"3.1.90.11", "3.3.90.30", "3.3.90.36", "3.3.90.39"}, "002", "001");
    a = action("2006", "REMUNERAÇÃO DOS PROFISSIONAIS DO MAGISTÉRIO", '2', "0003", "12", "361", educacao, 1);
    sheetsOf(a, {"3.1.90.11", "3.1.90.13"}, "002", "002");
    a = action("1001", "CONSTRUÇÃO E AMPLIAÇÃO DE ESCOLAS", '1', "0003", "12", "361", educacao, 1);
    sheetsOf(a, {"4.4.90.51"}, "002", "001");
    a = action("2007", "MANUTENÇÃO DA ATENÇÃO BÁSICA", '2', "0004", "10", "301", saude, 1);
    sheetsOf(a, {"3.1.90.11", "3.3.90.30", "3.3.90.36", "3.3.90.39"}, "003", "001");
    sheetsOf(a, {"3.3.90.30", "3.3.90.39"}, "003", "002");
    a = action("2008", "MANUTENÇÃO DOS SERVIÇOS URBANOS", '2', "0005", "15", "452", infraestrutura, 1);
    sheetsOf(a, {"3.1.90.11", "3.3.90.30", "3.3.90.39"}, "001", "001");
    a = action("1002", "PAVIMENTAÇÃO DE VIAS URBANAS", '1', "0005", "15", "451", infraestrutura, 1);
    sheetsOf(a, {"4.4.90.51", "3.3.90.39"}, "001", "001");
    // In the plan only: finished, excluded by an alteration of the plan.
    action("1099", "CONCLUSÃO DO MERCADO PÚBLICO", '1', "0005", "15", "451", infraestrutura, 1);
    // One action a month after January, each with its own new appropriations.
    a = action("1003", "REFORMA DAS UNIDADES DE SAÚDE", '1', "0004", "10", "301", saude, 2);
    sheetsOf(a, {"3.3.90.39"}, "003", "001");
    a = action("2009", "PROTEÇÃO SOCIAL BÁSICA", '2', "0006", "08", "244", assistencia, 3);
    sheetsOf(a, {"3.3.90.30", "3.3.90.36", "3.3.90.39"}, "004", "001");
    a = action("1004", "AQUISIÇÃO DE EQUIPAMENTOS ESCOLARES", '1', "0003", "12", "361", educacao, 4);
    sheetsOf(a, {"4.4.90.52"}, "002", "001");
    a = action("2010", "APOIO AO ESPORTE AMADOR", '2', "0009", "27", "812", administracao, 5);
    sheetsOf(a, {"3.3.90.30", "3.3.90.39"}, "001", "001");
    a = action("1005", "CONSTRUÇÃO DE PRAÇA PÚBLICA", '1', "0005", "15", "451", infraestrutura, 6);
    sheetsOf(a, {"4.4.90.51"}, "005", "001");
    a = action("2011", "GESTÃO AMBIENTAL", '2', "0007", "18", "541", ambiente, 7);
    sheetsOf(a, {"3.3.90.30", "3.3.90.39"}, "001", "001");
    a = action("1006", "REFORMA DO PRÉDIO DA CÂMARA", '1', "0001", "01", "031", camara, 8);
    sheetsOf(a, {"3.3.90.39"}, "001", "001");
    a = action("2012", "TRANSPORTE ESCOLAR", '2', "0003", "12", "361", educacao, 9);
    sheetsOf(a, {"3.3.90.39"}, "002", "001");
    a = action("2013", "DIFUSÃO CULTURAL", '2', "0008", "13", "392", cultura, 10);
    sheetsOf(a, {"3.3.90.30", "3.3.90.39"}, "001", "001");
    a = action("1007", "DRENAGEM URBANA", '1', "0005", "15", "451", infraestrutura, 11);
    sheetsOf(a, {"4.4.90.51"}, "001", "001");
    a = action("2014", "CAPACITAÇÃO DE SERVIDORES", '2', "0002", "04", "128", administracao, 12);
    sheetsOf(a, {"3.3.90.14", "3.3.90.39"}, "001", "001");

    for (const SheetPlan& p : plans) {
        const Action& act = actions_[static_cast<size_t>(p.action)];
        addSheet(units_[static_cast<size_t>(act.unit)].entity, act.unit, p.action, QString::fromLatin1(p.element),
                 QString::fromLatin1(p.vingrupo), QString::fromLatin1(p.vincodigo), act.month);
    }

    // Expense natures of the commitments, with the amounts they usually have.
    const auto nature = [this](const char* catec, const char* nome, int element, int minimum, int maximum,
                               const char* vpd, const char* payable) {
        natures_.push_back({QString::fromLatin1(catec), QString::fromUtf8(nome), element, minimum * kReal,
                            maximum * kReal, vpd, payable});
    };
    nature("3.1.90.11.01", "VENCIMENTOS E SALÁRIOS", 11, 15000, 120000, "311110101", "211110100");
    nature("3.1.90.13.01", "CONTRIBUIÇÕES PATRONAIS - RPPS", 13, 3000, 25000, "312110101", "211110100");
    nature("3.3.90.14.01", "DIÁRIAS NO PAÍS", 14, 150, 1800, "332110100", "213110100");
    nature("3.3.90.30.01", "COMBUSTÍVEIS E LUBRIFICANTES", 30, 800, 25000, "331110100", "213110100");
    nature("3.3.90.30.07", "GÊNEROS DE ALIMENTAÇÃO", 30, 500, 18000, "331110100", "213110100");
    nature("3.3.90.30.16", "MATERIAL DE EXPEDIENTE", 30, 300, 6000, "331110100", "213110100");
    nature("3.3.90.36.06", "SERVIÇOS TÉCNICOS PROFISSIONAIS - PESSOA FÍSICA", 36, 800, 6000, "332110200", "213110100");
    nature("3.3.90.39.05", "SERVIÇOS TÉCNICOS PROFISSIONAIS", 39, 1500, 60000, "332390100", "213110100");
    nature("3.3.90.39.44", "OBRAS E INSTALAÇÕES - MANUTENÇÃO", 39, 5000, 90000, "332390100", "213110100");
    nature("4.4.90.51.01", "OBRAS CONTRATADAS", 51, 60000, 350000, "123210100", "213110100");
    nature("4.4.90.52.34", "EQUIPAMENTOS DE PROCESSAMENTO DE DADOS", 52, 2000, 35000, "123110200", "213110100");
    nature("3.3.90.91.01", "SENTENÇAS JUDICIAIS", 91, 5000, 40000, "332390100", "213110100");
}

int DemoMunicipality::addSheet(int entity, int unit, int action, const QString& element, const QString& vingrupo,
                               const QString& vincodigo, int month)
{
    Sheet s;
    s.ficha = static_cast<int>(sheets_.size()) + 1;
    s.entity = entity;
    s.unit = unit;
    s.action = action;
    s.element = element;
    s.vingrupo = vingrupo;
    s.vincodigo = vincodigo;
    s.month = month;
    sheets_.push_back(s);
    return static_cast<int>(sheets_.size()) - 1;
}

int DemoMunicipality::addExtraSheet(int entity, const QString& balco, const QString& codTce, int item,
                                    const QString& rproc)
{
    const Entity& e = entities_[static_cast<size_t>(entity - 1)];
    int unit = 0;
    for (size_t i = 0; i < units_.size(); ++i) {
        if (units_[i].codlo() == e.adminCodlo)
            unit = static_cast<int>(i);
    }
    const int index = addSheet(entity, unit, -1, QString(), QStringLiteral("001"), QStringLiteral("001"), 1);
    Sheet& s = sheets_[static_cast<size_t>(index)];
    s.balco = balco;
    s.codTce = codTce;
    s.item = item;
    s.rproc = rproc;
    return index;
}

void DemoMunicipality::defineAccounts()
{
    const auto account = [this](const char* conta, int entity, const char* recur,
                                 std::vector<std::pair<QString, QString>> details, int month, qint64 opening) {
        Account a;
        a.conta = QString::fromLatin1(conta);
        a.entity = entity;
        a.banco = entity == kChamber ? QStringLiteral("104") : QStringLiteral("001");
        a.agencia = entity == kChamber ? QStringLiteral("2150") : QStringLiteral("12343");
        a.recur = QString::fromLatin1(recur);
        a.balco = QStringLiteral("311201");
        a.balcoTce = QStringLiteral("111110200");
        a.details = std::move(details);
        a.month = month;
        a.opening = opening * scale_;
        accounts_.push_back(a);
    };
    const auto link = [](const char* g, const char* c) { return std::pair(QString::fromLatin1(g), QString::fromLatin1(c)); };
    account("100017", kCityHall, "FPM - MOVIMENTO", {link("001", "001")}, 1, 850000 * kReal);
    account("100025", kCityHall, "EDUCACAO/FUNDEB", {link("002", "001"), link("002", "002")}, 1, 420000 * kReal);
    account("100033", kCityHall, "ASSIST. SOCIAL", {link("004", "001")}, 1, 90000 * kReal);
    account("100050", kCityHall, "CONVENIO PRACA", {link("005", "001")}, 5, 0);
    account("200018", kChamber, "CAMARA MOVIMENTO", {link("001", "001")}, 1, 60000 * kReal);
    account("300019", kFund, "SAUDE - SUS", {link("003", "001"), link("003", "002")}, 1, 310000 * kReal);
    for (const Entity& e : entities_) {
        Account cash;
        cash.conta = QStringLiteral("90000%1").arg(e.code);
        cash.entity = e.code;
        cash.banco = QStringLiteral("000");
        cash.agencia = QStringLiteral("0");
        cash.recur = QStringLiteral("CAIXA GERAL");
        cash.balco = QStringLiteral("311101");
        cash.balcoTce = QStringLiteral("111110100");
        cash.details = {link("001", "001")};
        cash.opening = between(500, 3000) * kReal;
        cash.cash = true;
        accounts_.push_back(cash);
    }
}

int DemoMunicipality::accountFor(int entity, const QString& vingrupo, const QString& vincodigo, int* contad) const
{
    for (size_t i = 0; i < accounts_.size(); ++i) {
        const Account& a = accounts_[i];
        if (a.entity != entity || a.cash)
            continue;
        for (size_t d = 0; d < a.details.size(); ++d) {
            if (a.details[d].first == vingrupo && a.details[d].second == vincodigo) {
                if (contad)
                    *contad = static_cast<int>(d) + 1;
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

void DemoMunicipality::defineRevenue()
{
    const auto add = [this](int entity, const char* codre, const char* nome, const char* codTce, const char* vpa) {
        Revenue r;
        r.ficha = static_cast<int>(revenues_.size()) + 1;
        r.entity = entity;
        r.codre = QString::fromLatin1(codre);
        r.nome = QString::fromUtf8(nome);
        r.codTce = QString::fromLatin1(codTce);
        r.vpa = QString::fromLatin1(vpa);
        revenues_.push_back(r);
        return static_cast<int>(revenues_.size()) - 1;
    };
    const auto extra = [this, &add](int entity, const char* codre, const char* nome, const char* codTce, int item,
                                    const char* balco) {
        const int index = add(entity, codre, nome, codTce, "");
        Revenue& r = revenues_[static_cast<size_t>(index)];
        r.extra = true;
        r.item = item;
        r.balco = QString::fromLatin1(balco);
        return index;
    };
    for (Entity& e : entities_) {
        e.irrf = add(e.code, "1112.04.31.00", "IRRF SOBRE RENDIMENTOS DO TRABALHO", "1112043100", "411130500");
        revenues_[static_cast<size_t>(e.irrf)].irrf = true;
        e.iss = add(e.code, "1113.05.00.00", "IMPOSTO SOBRE SERVIÇOS", "1113050000", "411130503");
        e.rpps = add(e.code, "1210.29.01.00", "CONTRIBUIÇÃO DO SERVIDOR AO RPPS", "1210290100", "421110100");
        revenues_[static_cast<size_t>(e.rpps)].prev = true;
        e.remuneration = add(e.code, "1325.01.00.00", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS", "1325010000", "445110100");
        e.inss = extra(e.code, "5001.01.00.00", "INSS RETIDO NA FONTE", "10000014", 1, "321401");
        revenues_[static_cast<size_t>(e.inss)].inss = true;
        e.inssPaymentSheet = addExtraSheet(e.code, QStringLiteral("321401"), QStringLiteral("20000011"), 1, QStringLiteral("N"));
        e.rpOpenSheet = addExtraSheet(e.code, QStringLiteral("321101"), QStringLiteral("20000010"), 3, QStringLiteral("N"));
        e.rpProcessedSheet = addExtraSheet(e.code, QStringLiteral("321102"), QStringLiteral("20000010"), 4, QStringLiteral("S"));
    }
    Entity& city = entities_[kCityHall - 1];
    city.caution = extra(kCityHall, "5002.01.00.00", "CAUÇÕES E GARANTIAS RECEBIDAS", "10000015", 2, "321501");
    city.cautionPaymentSheet = addExtraSheet(kCityHall, QStringLiteral("321501"), QStringLiteral("20000012"), 2, QStringLiteral("N"));
    add(kCityHall, "1112.02.00.00", "IMPOSTO PREDIAL E TERRITORIAL URBANO", "1112020000", "411210100");
    add(kCityHall, "1112.08.00.00", "IMPOSTO SOBRE TRANSMISSÃO INTER VIVOS", "1112080000", "411210200");
    const int fpm = add(kCityHall, "1721.01.02.00", "COTA-PARTE DO FPM", "1721010200", "452110100");
    const int icms = add(kCityHall, "1722.01.01.00", "COTA-PARTE DO ICMS", "1722010100", "452110300");
    add(kCityHall, "1721.35.00.00", "TRANSFERÊNCIAS DO SALÁRIO-EDUCAÇÃO", "1721350000", "452110700");
    add(kCityHall, "1724.01.00.00", "TRANSFERÊNCIAS DO FUNDEB", "1724010000", "452110400");
    add(kCityHall, "1721.34.00.00", "TRANSFERÊNCIAS DO FNAS", "1721340000", "452110600");
    add(kCityHall, "2471.99.00.00", "OUTROS CONVÊNIOS DA UNIÃO", "2471990000", "452110800");
    const int dedFpm = add(kCityHall, "9510.17.21.01", "DEDUÇÃO DO FPM PARA O FUNDEB", "9721010200", "");
    revenues_[static_cast<size_t>(dedFpm)].deducts = fpm;
    const int dedIcms = add(kCityHall, "9510.17.22.01", "DEDUÇÃO DO ICMS PARA O FUNDEB", "9722010100", "");
    revenues_[static_cast<size_t>(dedIcms)].deducts = icms;
    add(kFund, "1721.33.00.00", "TRANSFERÊNCIAS DO SUS", "1721330000", "452110500");
}

void DemoMunicipality::writeSettings()
{
    const QString ano = QString::number(year_);
    const QDate jan1(year_, 1, 1);
    const Entity& city = entities_[kCityHall - 1];
    table(QStringLiteral("CADCLI")).insert({ano, QStringLiteral("PB"), city.nome, city.cnpj,
                                             QStringLiteral("RUA PRESIDENTE JOÃO PESSOA, 100 - CENTRO"), kCityHall,
                                             QStringLiteral("P"), QStringLiteral("N"), QStringLiteral("S"),
                                             QStringLiteral("SERRA DO SOL"), QStringLiteral("ANTÔNIO CARLOS PEREIRA"),
                                             QStringLiteral("PREFEITO MUNICIPAL")});
    for (const Entity& e : entities_)
        table(QStringLiteral("TABEMPRESA")).insert({e.code, e.nome, e.codaudesp, e.tipo});
    table(QStringLiteral("PARAMORC")).insert({QStringLiteral("1310")});
    table(QStringLiteral("TABPODER")).insert({QStringLiteral("01"), QStringLiteral("PODER LEGISLATIVO")});
    table(QStringLiteral("TABPODER")).insert({QStringLiteral("02"), QStringLiteral("PODER EXECUTIVO")});
    for (const Unit& u : units_)
        table(QStringLiteral("TABORGAO")).insert({u.poder, u.orgao, u.nome});

    table(QStringLiteral("VINGRUPO")).insert({QStringLiteral("001"), QStringLiteral("RECURSOS ORDINÁRIOS")});
    table(QStringLiteral("VINGRUPO")).insert({QStringLiteral("002"), QStringLiteral("EDUCAÇÃO")});
    table(QStringLiteral("VINGRUPO")).insert({QStringLiteral("003"), QStringLiteral("SAÚDE")});
    table(QStringLiteral("VINGRUPO")).insert({QStringLiteral("004"), QStringLiteral("ASSISTÊNCIA SOCIAL")});
    table(QStringLiteral("VINGRUPO")).insert({QStringLiteral("005"), QStringLiteral("CONVÊNIOS")});
    const auto vinculo = [this](const char* g, const char* c, const char* nome, const char* tce) {
        table(QStringLiteral("VINCODIGO")).insert({QString::fromLatin1(g), QString::fromLatin1(c), QString::fromUtf8(nome),
                                                   QString::fromLatin1(tce)});
    };
    vinculo("001", "001", "RECURSOS ORDINÁRIOS", "00");
    vinculo("002", "001", "MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO", "01");
    vinculo("002", "002", "FUNDEB 60%", "02");
    vinculo("003", "001", "AÇÕES E SERVIÇOS DE SAÚDE - 15%", "04");
    vinculo("003", "002", "SUS - BLOCO DE ATENÇÃO BÁSICA", "05");
    vinculo("004", "001", "FUNDO NACIONAL DE ASSISTÊNCIA SOCIAL", "06");
    vinculo("005", "001", "CONVÊNIO COM A UNIÃO", "07");
    table(QStringLiteral("FONINDUSO")).insert({QStringLiteral("1"), QStringLiteral("RECURSOS DO EXERCÍCIO")});
    table(QStringLiteral("FONGRUPO")).insert({QStringLiteral("1"), QStringLiteral("RECURSOS DO TESOURO")});
    table(QStringLiteral("FONGRUPO")).insert({QStringLiteral("2"), QStringLiteral("OUTRAS FONTES")});
    table(QStringLiteral("FONCODIGO")).insert({QStringLiteral("001"), QStringLiteral("RECURSOS ORDINÁRIOS")});
    table(QStringLiteral("FONCODIGO")).insert({QStringLiteral("002"), QStringLiteral("RECURSOS VINCULADOS")});

    for (const Nature& n : natures_) {
        const QStringList parts = n.catec.split(QLatin1Char('.'));
        table(QStringLiteral("TABCATEC")).insert({n.catec, n.catec, parts[0], parts[1], parts[2], parts[3], parts[4], n.nome});
    }
    // Element-level rows, matched by the appropriations' classification.
    QStringList elements;
    for (const Sheet& s : sheets_) {
        if (!s.element.isEmpty() && !elements.contains(s.element))
            elements << s.element;
    }
    for (const QString& element : elements) {
        const QStringList parts = element.split(QLatin1Char('.'));
        table(QStringLiteral("TABCATEC")).insert({element + QStringLiteral(".00"), element + QStringLiteral(".00"),
                                                  parts[0], parts[1], parts[2], parts[3], QStringLiteral("00"),
                                                  QStringLiteral("ELEMENTO ") + parts[3]});
    }

    QStringList codes;
    for (const Revenue& r : revenues_) {
        if (codes.contains(r.codre))
            continue;
        codes << r.codre;
        table(QStringLiteral("RECTAB")).insert({r.codre, r.nome.left(60), QStringLiteral("A"), QStringLiteral("S"),
                                                r.codTce});
    }

    const auto vora = [this, jan1](const char* balco, const char* titco) {
        table(QStringLiteral("CONPLA_VORA")).insert({QString::fromLatin1(balco), QString::fromLatin1(titco), jan1});
    };
    vora("311101", "CAIXA");
    vora("311201", "BANCOS CONTA MOVIMENTO");
    vora("321101", "RESTOS A PAGAR NAO PROCESSADOS");
    vora("321102", "RESTOS A PAGAR PROCESSADOS");
    vora("321401", "INSS RETIDO");
    vora("321501", "CAUCOES");
    vora("331101", "BENS MOVEIS");
    vora("331201", "BENS IMOVEIS");
    journal_->writeChart(table(QStringLiteral("CONPLA_TCE")));

    for (const Supplier& s : suppliers_)
        table(QStringLiteral("DESFOR")).insert({s.codif, orNull(s.insmf), s.nome});

    // Works and bids.
    for (int i = 1; i <= 6; ++i) {
        works_.push_back(i);
        table(QStringLiteral("CADOBRA")).insert({i, pad(i, 4) + ano});
    }
    const char* const modalidades[] = {"PP01", "TOM3", "CON4", "DI01", "PE01", "CCO2", "IN01", "TOM6", "PP01", "CON7",
                                       "PE01", "LEIL"};
    bids_.assign(13, 0);
    for (int m = 1; m <= 12; ++m) {
        bids_[static_cast<size_t>(m)] = m;
        table(QStringLiteral("CADLICITACAO")).insert({m, QString::fromLatin1(modalidades[m - 1]),
                                                      m == 5 ? QStringLiteral("S") : QStringLiteral("N"),
                                                      pad(m, 5) + ano});
    }

    // Plan and guidelines laws; the plan runs four years from the second year of a term.
    const int planStart = year_ - ((year_ - 2) % 4);
    table(QStringLiteral("PPA_CADASTRO")).insert({1, QStringLiteral("1234"), QDate(planStart - 1, 11, 28),
                                                  QStringLiteral("NV"), QStringLiteral("PPA"), planStart, QVariant()});
    table(QStringLiteral("PPA_CADASTRO")).insert({2, QStringLiteral("1290"), QDate(year_ - 1, 7, 15), QStringLiteral("NV"),
                                                  QStringLiteral("LDO"), year_, QVariant()});
    table(QStringLiteral("PPA_CADASTRO")).insert({3, QStringLiteral("1335"), QDate(year_, 2, 20), QStringLiteral("AL"),
                                                  QStringLiteral("REV"), year_, QDate(year_, 3, 1)});
    table(QStringLiteral("PPA_CADASTRO")).insert({4, QStringLiteral("1288"), QDate(year_ - 1, 6, 10), QStringLiteral("AL"),
                                                  QStringLiteral("REV"), year_ - 1, QDate(year_ - 1, 7, 1)});

    // Assets: departments and sectors, and a few assets bought in earlier years.
    table(QStringLiteral("PT_CADPATD")).insert({1, QStringLiteral("SECRETARIA DE ADMINISTRAÇÃO"), kCityHall});
    table(QStringLiteral("PT_CADPATD")).insert({2, QStringLiteral("CÂMARA MUNICIPAL"), kChamber});
    table(QStringLiteral("PT_CADPATD")).insert({3, QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"), kFund});
    for (int d = 1; d <= 3; ++d)
        table(QStringLiteral("PT_CADPATS")).insert({d, QStringLiteral("SETOR DE PATRIMÔNIO"), d});
    for (int i = 0; i < 5; ++i) {
        ++asset_;
        const bool building = i == 0;
        table(QStringLiteral("PT_CADPAT")).insert({asset_, building ? QStringLiteral("331201") : QStringLiteral("331101"),
                                                   building ? QStringLiteral("PRÉDIO DA SECRETARIA DE ADMINISTRAÇÃO")
                                                            : QStringLiteral("MICROCOMPUTADOR"),
                                                   pad(asset_, 6), 1});
        table(QStringLiteral("PT_MOVBEM")).insert({asset_, QDate(year_ - 1, 3 + i, 10),
                                                   DemoTable::money(building ? 250000 * kReal : 3200 * kReal),
                                                   QStringLiteral("A")});
    }
    table(QStringLiteral("PT_MOVBEM")).insert({5, QDate(year_, 6, 18), DemoTable::money(-3200 * kReal), QStringLiteral("B")});
}

// ---------------------------------------------------------------- commitments

int DemoMunicipality::insertCommitment(const Commitment& c, int pkempa, const QString& nempg, const QDate& date,
                                       qint64 value, const QDate& dtliq, const QString& produ, int codobra,
                                       int numlic)
{
    const int pkemp = ++pkemp_;
    const Sheet& s = sheets_[static_cast<size_t>(c.sheet)];
    const Sheet& o = sheets_[static_cast<size_t>(c.origin)];
    const Nature* n = s.action >= 0 || c.priorYear ? &natures_[static_cast<size_t>(c.nature)] : nullptr;
    QStringList parts = n ? n->catec.split(QLatin1Char('.')) : QStringList();
    while (parts.size() < 5)
        parts << QString();
    const bool payroll = n && (n->element == 11 || n->element == 13);
    const Supplier& sup = suppliers_[static_cast<size_t>(c.supplier)];
    QVariant precatorio;
    if (n && n->element == 91)
        precatorio = pkemp % 2 ? QStringLiteral("E") : QStringLiteral("O");
    table(QStringLiteral("DESPES")).insert({
        pkemp, pkempa > 0 ? QVariant(pkempa) : QVariant(), s.ficha, nempg, date, DemoTable::money(value),
        payroll ? QStringLiteral("ES") : (n && n->element == 51 ? QStringLiteral("GL") : QStringLiteral("OR")),
        produ, dtliq.isValid() ? QVariant(dtliq) : QVariant(), sup.codif, n ? QVariant(n->catec) : QVariant(),
        c.priorYear && n ? QVariant(n->catec) : QVariant(), orNull(parts[0]), orNull(parts[1]), orNull(parts[2]),
        orNull(parts[3]), orNull(parts[4]),
        numlic > 0 ? QVariant(QStringLiteral("%1/%2").arg(pad(numlic, 3)).arg(year_)) : QVariant(),
        numlic > 0 ? QVariant(numlic) : QVariant(), codobra > 0 ? QVariant(codobra) : QVariant(),
        accounts_[static_cast<size_t>(c.account)].details[static_cast<size_t>(c.contad - 1)].first,
        accounts_[static_cast<size_t>(c.account)].details[static_cast<size_t>(c.contad - 1)].second,
        c.priorYear ? QVariant(units_[static_cast<size_t>(o.unit)].codlo()) : QVariant(),
        c.priorYear ? QVariant(cfpro(o)) : QVariant(), QStringLiteral("NF %1").arg(nota_ + 1),
        c.priorYear ? QVariant(QStringLiteral("213110100")) : QVariant(), QVariant(), precatorio,
        QStringLiteral("N")});
    return pkemp;
}

void DemoMunicipality::commitments(int m)
{
    // Commitments per sheet and month, in tenths, by expense element.
    const auto rate = [](const QString& element) {
        const int e = element.mid(7, 2).toInt();
        switch (e) {
        case 11: case 13: return 10;
        case 14: return 30;
        case 30: return 90;
        case 36: return 40;
        case 39: return 90;
        case 51: return 10;
        case 52: return 5;
        default: return 0;
        }
    };
    for (size_t i = 0; i < sheets_.size(); ++i) {
        const Sheet& s = sheets_[i];
        if (s.action < 0 || s.month > m || actions_[static_cast<size_t>(s.action)].projativ == u"1099")
            continue;
        const int account = accountFor(s.entity, s.vingrupo, s.vincodigo, nullptr);
        if (account < 0 || accounts_[static_cast<size_t>(account)].month > m)
            continue;
        const int element = s.element.mid(7, 2).toInt();
        int count = element == 11 || element == 13 ? scale_
                                                   : (rate(s.element) * scale_ * between(60, 140) / 100 + 5) / 10;
        if (s.month == m && count == 0)
            count = 1;   // a new appropriation is used in the month it is opened
        for (int k = 0; k < count; ++k)
            commit(static_cast<int>(i), m, false);
    }
    if (withErrors_) {
        // Works maintenance without its works number, every month; a supplier without
        // CPF/CNPJ now and then.
        for (size_t i = 0; i < sheets_.size(); ++i) {
            if (sheets_[i].action >= 0 && sheets_[i].entity == kCityHall && sheets_[i].element == u"3.3.90.39"
                && actions_[static_cast<size_t>(sheets_[i].action)].projativ == u"1002") {
                commit(static_cast<int>(i), m, true);
                break;
            }
        }
    }
}

void DemoMunicipality::commit(int sheetIndex, int m, bool faulty)
{
    Sheet& s = sheets_[static_cast<size_t>(sheetIndex)];
    Entity& e = entities_[static_cast<size_t>(s.entity - 1)];
    const Action& act = actions_[static_cast<size_t>(s.action)];
    const int element = s.element.mid(7, 2).toInt();

    // Nature, supplier and amount.
    std::vector<int> candidates;
    for (size_t n = 0; n < natures_.size(); ++n) {
        if (natures_[n].catec.startsWith(s.element))
            candidates.push_back(static_cast<int>(n));
    }
    int nature = candidates[static_cast<size_t>(between(0, static_cast<int>(candidates.size()) - 1))];
    const bool worksSheet = act.tipo == u'1' || act.projativ == u"2008";
    if (element == 39) {
        const bool maintenance = faulty || (worksSheet && chance(50));
        for (int n : candidates) {
            if (natures_[static_cast<size_t>(n)].catec.endsWith(maintenance ? QStringLiteral(".44") : QStringLiteral(".05")))
                nature = n;
        }
    }
    const Nature& nat = natures_[static_cast<size_t>(nature)];
    int supplier = 0;
    switch (element) {
    case 11: supplier = e.payrollSupplier; break;
    case 13: supplier = rppsSupplier_; break;
    case 14: case 36: supplier = persons_[static_cast<size_t>(between(0, static_cast<int>(persons_.size()) - 1))]; break;
    case 51: supplier = builders_[static_cast<size_t>(between(0, static_cast<int>(builders_.size()) - 1))]; break;
    case 52: supplier = computerShops_[static_cast<size_t>(between(0, static_cast<int>(computerShops_.size()) - 1))]; break;
    default:
        supplier = nat.catec.endsWith(QStringLiteral(".44"))
            ? builders_[static_cast<size_t>(between(0, static_cast<int>(builders_.size()) - 1))]
            : companies_[static_cast<size_t>(between(0, static_cast<int>(companies_.size()) - 1))];
        break;
    }
    if (faulty && m % 3 == 1)
        supplier = noDocumentSupplier_;
    const bool payroll = element == 11 || element == 13;
    qint64 amount = amountBetween(nat.minimum, nat.maximum);
    const QDate date(year_, m, payroll ? between(24, 28) : between(s.month == m && s.month > 1 ? 5 : 1, 28));

    Commitment c;
    c.pkemp = pkemp_ + 1;
    c.sheet = sheetIndex;
    c.origin = sheetIndex;
    c.entity = s.entity;
    c.nempg = pad(++e.nempg, 6);
    c.date = date;
    c.amount = amount;
    c.nature = nature;
    c.supplier = supplier;
    c.account = accountFor(s.entity, s.vingrupo, s.vincodigo, &c.contad);

    // Bid and works.
    int numlic = 0;
    if ((element == 30 || element == 39 || element == 51 || element == 52) && chance(65))
        numlic = between(1, m);
    int codobra = 0;
    const bool needsWorks = element == 51 || nat.catec.endsWith(QStringLiteral(".44"));
    if (needsWorks && !faulty)
        codobra = works_[static_cast<size_t>(between(0, static_cast<int>(works_.size()) - 1))];

    // What will happen to it: an annulment of part of it, its liquidations.
    qint64 annulled = 0;
    QDate annulDate;
    struct Liquidation { QDate date; qint64 amount; };
    std::vector<Liquidation> liquidations;
    if (payroll) {
        const qint64 liquidated = amount * between(950, 995) / 1000;
        liquidations.push_back({date, liquidated});
        annulled = amount - liquidated;
        annulDate = monthEndDate(m);
    } else {
        bool annul = chance(6);
        if (!annul && s.entity == kCityHall && !forcedCommitmentReversal_[static_cast<size_t>(m)] && date.day() <= 20) {
            annul = true;
            forcedCommitmentReversal_[static_cast<size_t>(m)] = true;
        }
        if (annul) {
            annulled = amount * between(10, 40) / 100;
            annulDate = date.addDays(between(3, 25));
        }
        const int parts = element == 51 ? 3 : (chance(70) ? 1 : (chance(80) ? 2 : 3));
        qint64 left = amount - annulled;
        QDate when = date.addDays(between(0, parts == 1 ? 18 : 10));
        for (int p = 0; p < parts; ++p) {
            const qint64 part = p == parts - 1 ? left : left / (parts - p);
            liquidations.push_back({when, part});
            left -= part;
            when = when.addDays(between(25, 35));
        }
    }
    QDate dtliq;
    if (!liquidations.empty() && liquidations.front().date.year() == year_)
        dtliq = liquidations.front().date;

    QString produ = QStringLiteral("VALOR QUE SE EMPENHA A %1, REFERENTE A %2 PARA A %3.")
                        .arg(suppliers_[static_cast<size_t>(supplier)].nome, nat.nome, act.nome);
    if (chance(5)) {
        produ += QStringLiteral(" CONFORME PROCESSO ADMINISTRATIVO N. %1/%2, NOTA DE EMPENHO EMITIDA EM %3, "
                                "OBSERVADAS AS CLÁUSULAS DO CONTRATO E AS NORMAS DA LEI 8.666/93, COM ENTREGA "
                                "PARCELADA CONFORME SOLICITAÇÃO DO SETOR REQUISITANTE E ATESTO DO RESPONSÁVEL "
                                "PELO RECEBIMENTO DOS BENS E SERVIÇOS.")
                     .arg(between(1, 999))
                     .arg(year_)
                     .arg(date.toString(QStringLiteral("dd/MM/yyyy")));
    }
    const int index = static_cast<int>(commitments_.size());
    c.pkemp = insertCommitment(c, 0, c.nempg, date, amount, dtliq, produ, codobra, numlic);
    commitments_.push_back(c);
    s.committed += amount;

    DemoJournal::Entry entry{s.entity, 4, date, QStringLiteral("2.1.1"), false,
                             QStringLiteral("EMP%1").arg(c.pkemp),
                             QStringLiteral("EMPENHO %1 - %2").arg(c.nempg, produ.left(200))};
    journal_->post(entry, document(c), {{"522920101", "622920101", amount}});

    if (annulled > 0) {
        schedule(annulDate, [this, index, annulled, annulDate] {
            Commitment& c = commitments_[static_cast<size_t>(index)];
            Entity& e = entities_[static_cast<size_t>(c.entity - 1)];
            const QString nempg = pad(++e.nempg, 6);
            const int pk = insertCommitment(c, c.pkemp, nempg, annulDate, -annulled, QDate(),
                                            QStringLiteral("ANULAÇÃO DE SALDO DO EMPENHO %1").arg(c.nempg), 0, 0);
            sheets_[static_cast<size_t>(c.sheet)].committed -= annulled;
            DemoJournal::Entry entry{c.entity, 4, annulDate, QStringLiteral("2.1.1"), true, QStringLiteral("ANU%1").arg(pk),
                                     QStringLiteral("ANULAÇÃO DO EMPENHO %1").arg(c.nempg)};
            journal_->post(entry, document(c), {{"622920101", "522920101", annulled}});
        });
    }
    for (const Liquidation& l : liquidations) {
        const QDate when = l.date;
        const qint64 value = l.amount;
        schedule(when, [this, index, when, value] { liquidate(index, when, value); });
    }
}

void DemoMunicipality::liquidate(int index, const QDate& date, qint64 amount)
{
    Commitment& c = commitments_[static_cast<size_t>(index)];
    const Nature& nat = natures_[static_cast<size_t>(c.nature)];
    const int numsub = ++c.numsub;
    const int m = date.month();
    const bool payroll = nat.element == 11 || nat.element == 13;
    QVariant folha;
    if (payroll) {
        // The month's new grouping code goes to the first payroll of the city hall.
        const bool first = c.entity == kCityHall && !folhaCoded_[static_cast<size_t>(m)];
        if (first)
            folhaCoded_[static_cast<size_t>(m)] = true;
        folha = folhaCode(first ? m : between(1, m));
    }
    const bool invoice = nat.element == 30 || nat.element == 36 || nat.element == 39 || nat.element == 51
        || nat.element == 52;
    const int nota = ++nota_;
    table(QStringLiteral("DESSUB")).insert({c.pkemp, numsub, QVariant(), date, DemoTable::money(amount),
                                            invoice ? QVariant(QStringLiteral("NF %1").arg(nota)) : QVariant(), folha});
    if (invoice) {
        const char* const series[] = {"A", "1", "U", "B"};
        table(QStringLiteral("NOTA")).insert({c.pkemp, numsub, pad(nota, 6), QString::fromLatin1(series[nota % 4]),
                                              std::max(c.date, date.addDays(-between(0, 3)))});
    }
    DemoJournal::Document doc = document(c);
    doc.numliq = numsub;
    DemoJournal::Entry entry{c.entity, 5, date, QStringLiteral("2.2.1"), false,
                             QStringLiteral("LIQ%1/%2").arg(c.pkemp).arg(numsub),
                             QStringLiteral("LIQUIDAÇÃO %1 DO EMPENHO %2").arg(numsub).arg(c.nempg)};
    journal_->post(entry, doc, {{"622920101", "622130300", amount}, {nat.vpd, nat.payable, amount}});

    if (nat.element == 52) {
        ++asset_;
        table(QStringLiteral("PT_CADPAT")).insert({asset_, QStringLiteral("331101"), nat.nome, pad(asset_, 6),
                                                   c.entity});
        table(QStringLiteral("PT_MOVBEM")).insert({asset_, date, DemoTable::money(amount), QStringLiteral("A")});
    }

    // A part of some liquidations is reversed before payment.
    qint64 reversed = 0;
    QDate payDate = date.addDays(payroll ? between(0, 2) : between(0, 12));
    bool reverse = !payroll && chance(3);
    if (!reverse && !payroll && c.entity == kCityHall && !forcedLiquidationReversal_[static_cast<size_t>(m)]
        && date.day() <= 18) {
        reverse = true;
        forcedLiquidationReversal_[static_cast<size_t>(m)] = true;
    }
    if (reverse) {
        reversed = amount * between(20, 50) / 100;
        const QDate when = date.addDays(between(1, 8));
        payDate = when.addDays(between(1, 8));
        schedule(when, [this, index, numsub, reversed, when] {
            Commitment& c = commitments_[static_cast<size_t>(index)];
            const Nature& nat = natures_[static_cast<size_t>(c.nature)];
            const int own = ++c.numsub;
            table(QStringLiteral("DESSUB")).insert({c.pkemp, own, numsub, when, DemoTable::money(-reversed),
                                                    QVariant(), QVariant()});
            DemoJournal::Document doc = document(c);
            doc.numliq = numsub;
            DemoJournal::Entry entry{c.entity, 5, when, QStringLiteral("2.2.1"), true,
                                     QStringLiteral("ELQ%1/%2").arg(c.pkemp).arg(own),
                                     QStringLiteral("ESTORNO DA LIQUIDAÇÃO %1 DO EMPENHO %2").arg(numsub).arg(c.nempg)};
            journal_->post(entry, doc, {{"622130300", "622920101", reversed}, {nat.payable, nat.vpd, reversed}});
        });
    }
    const qint64 toPay = amount - reversed;
    schedule(payDate, [this, index, numsub, payDate, toPay] { pay(index, numsub, payDate, toPay, true); });
}

std::vector<DemoMunicipality::Withholding> DemoMunicipality::withholdings(const Commitment& c, qint64 gross) const
{
    const Entity& e = entities_[static_cast<size_t>(c.entity - 1)];
    const Nature& nat = natures_[static_cast<size_t>(c.nature)];
    std::vector<Withholding> out;
    switch (nat.element) {
    case 11:
        out.push_back({e.rpps, percentOf(gross, 110)});
        out.push_back({e.irrf, percentOf(gross, 70)});
        break;
    case 36:
        out.push_back({e.inss, percentOf(gross, 110)});
        if (gross > 2000 * kReal)
            out.push_back({e.irrf, percentOf(gross, 50)});
        break;
    case 39:
        out.push_back({e.iss, percentOf(gross, 50)});
        if (nat.catec.endsWith(QStringLiteral(".44")))
            out.push_back({e.inss, percentOf(gross, 110)});
        break;
    case 51:
        out.push_back({e.iss, percentOf(gross, 30)});
        out.push_back({e.inss, percentOf(gross, 110)});
        break;
    default:
        break;
    }
    return out;
}

int DemoMunicipality::paymentOrder(const QDate& date)
{
    const int ordpg = ++ordpg_;
    table(QStringLiteral("ORDPAG")).insert({ordpg, QStringLiteral("S"), date});
    return ordpg;
}

void DemoMunicipality::rateio(int index, int ordpg, int item, int numsub, const QString& cheque, qint64 value,
                              const QDate& date, qint64 desco)
{
    const Commitment& c = commitments_[static_cast<size_t>(index)];
    Account& a = accounts_[static_cast<size_t>(c.account)];
    table(QStringLiteral("RATEIO_PAGAMENTO")).insert({++rateioId_, ordpg, QString::number(ordpg), item, c.pkemp, c.nempg,
                                                      numsub, DemoTable::money(desco),
                                                      value < 0 ? QStringLiteral("S") : QStringLiteral("N"), a.conta,
                                                      c.contad, cheque, DemoTable::money(value), date, c.entity});
    a.flow[static_cast<size_t>(date.month())] -= value;
    if (value > 0 && cheque != u"DESCONTO" && date.day() >= 24 && a.lateCheques.size() < 3)
        a.lateCheques.push_back({cheque, date, value});
}

void DemoMunicipality::collect(int revenue, int account, const QDate& date, qint64 value, int pkemp, int numsub,
                               int deducts)
{
    Revenue& r = revenues_[static_cast<size_t>(revenue)];
    Account& a = accounts_[static_cast<size_t>(account)];
    table(QStringLiteral("RECEIT")).insert({r.ficha, pkemp > 0 ? QVariant(pkemp) : QVariant(),
                                            numsub > 0 ? QVariant(numsub) : QVariant(), DemoTable::money(value), date,
                                            deducts >= 0 ? QVariant(revenues_[static_cast<size_t>(deducts)].ficha) : QVariant(),
                                            a.conta});
    r.collected += value;
    a.flow[static_cast<size_t>(date.month())] += value;
    if (r.inss)
        a.inssWithheld[static_cast<size_t>(date.month())] += value;

    const QString key = QStringLiteral("REC%1").arg(++receitSeq_);
    const DemoJournal::Document doc = revenueDocument(r, account);
    if (r.extra) {
        DemoJournal::Entry entry{r.entity, 7, date, QStringLiteral("1.2.2"), false, key,
                                 QStringLiteral("RECEITA EXTRAORÇAMENTÁRIA - %1").arg(r.nome)};
        journal_->post(entry, doc, {{"111110200", r.inss ? "218810101" : "218810400", value}});
    } else if (deducts >= 0) {
        DemoJournal::Entry entry{r.entity, 7, date, QStringLiteral("1.1.3"), false, key,
                                 QStringLiteral("DEDUÇÃO DA RECEITA - %1").arg(r.nome)};
        journal_->post(entry, doc, {{"621100000", "621300000", value}, {"111110200", "351300000", value}});
    } else {
        const QByteArray vpa = r.vpa.toLatin1();
        DemoJournal::Entry entry{r.entity, 7, date, pkemp > 0 ? QStringLiteral("1.2.1") : QStringLiteral("1.1.1"), false,
                                 key, QStringLiteral("ARRECADAÇÃO DE %1").arg(r.nome)};
        if (pkemp > 0) {
            journal_->post(entry, doc, {{"111110200", vpa.constData(), value}, {"621100000", "621200000", value}});
        } else {
            journal_->post(entry, doc, {{"111110200", vpa.constData(), value}, {"621100000", "621200000", value},
                                        {"721110000", "821110100", value}});
        }
    }
}

void DemoMunicipality::pay(int index, int numsub, const QDate& date, qint64 gross, bool mayReverse)
{
    if (gross <= 0)
        return;
    Commitment& c = commitments_[static_cast<size_t>(index)];
    const Nature& nat = natures_[static_cast<size_t>(c.nature)];
    Account& a = accounts_[static_cast<size_t>(c.account)];
    const std::vector<Withholding> withheld = mayReverse ? withholdings(c, gross) : std::vector<Withholding>();
    qint64 total = 0;
    for (const Withholding& w : withheld)
        total += w.amount;
    const qint64 net = gross - total;
    const int ordpg = paymentOrder(date);
    int item = 0;
    QString firstCheque = QString::number(++a.cheque);
    qint64 firstValue = net;
    if (net > 1000 * kReal && chance(10)) {
        firstValue = net * between(30, 70) / 100;
        rateio(index, ordpg, ++item, numsub, firstCheque, firstValue, date);
        rateio(index, ordpg, ++item, numsub, QString::number(++a.cheque), net - firstValue, date);
    } else {
        rateio(index, ordpg, ++item, numsub, firstCheque, net, date);
    }
    if (total > 0)
        rateio(index, ordpg, ++item, numsub, QStringLiteral("DESCONTO"), total, date, total);

    DemoJournal::Document doc = document(c);
    doc.numliq = numsub;
    doc.conta = a.conta;
    DemoJournal::Entry entry{c.entity, 6, date, QStringLiteral("2.3.1"), false, QStringLiteral("PAG%1").arg(ordpg),
                             QStringLiteral("PAGAMENTO DO EMPENHO %1 - OP %2").arg(c.nempg).arg(ordpg)};
    journal_->post(entry, doc, {{"622130300", "622130400", gross}, {nat.payable, "111110200", gross}});
    for (const Withholding& w : withheld)
        collect(w.revenue, c.account, date, w.amount, c.pkemp, numsub);

    if (!mayReverse)
        return;
    const int m = date.month();
    bool reverse = chance(2);
    if (!reverse && c.entity == kCityHall && !forcedPaymentReversal_[static_cast<size_t>(m)] && date.day() <= 20
        && nat.element != 11) {
        reverse = true;
        forcedPaymentReversal_[static_cast<size_t>(m)] = true;
    }
    if (reverse && date.addDays(12).year() == year_) {   // reversed and paid again within the year
        const QDate when = date.addDays(between(1, 6));
        schedule(when, [this, index, numsub, ordpg, when, firstCheque, firstValue] {
            reversePayment(index, numsub, ordpg, when, firstCheque, firstValue);
        });
    }
}

void DemoMunicipality::reversePayment(int index, int numsub, int ordpg, const QDate& date, const QString& cheque,
                                      qint64 value)
{
    Commitment& c = commitments_[static_cast<size_t>(index)];
    const Nature& nat = natures_[static_cast<size_t>(c.nature)];
    rateio(index, ordpg, 99, numsub, cheque, -value, date);
    DemoJournal::Document doc = document(c);
    doc.numliq = numsub;
    doc.conta = accounts_[static_cast<size_t>(c.account)].conta;
    DemoJournal::Entry entry{c.entity, 6, date, QStringLiteral("2.3.1"), true, QStringLiteral("EPG%1").arg(rateioId_),
                             QStringLiteral("ESTORNO DO PAGAMENTO DO EMPENHO %1 - CHEQUE %2").arg(c.nempg, cheque)};
    journal_->post(entry, doc, {{"622130400", "622130300", value}, {"111110200", nat.payable, value}});
    // Paid again with a new cheque a few days later.
    const QDate again = date.addDays(between(1, 5));
    schedule(again, [this, index, numsub, again, value] { pay(index, numsub, again, value, false); });
}

// ---------------------------------------------------------------- prior-year payables

void DemoMunicipality::priorYear()
{
    const int counts[] = {30, 4, 8};
    for (Entity& e : entities_) {
        std::vector<int> origins;
        for (size_t i = 0; i < sheets_.size(); ++i) {
            const Sheet& s = sheets_[i];
            if (s.entity == e.code && s.action >= 0 && s.month == 1 && s.vingrupo != u"005"
                && !s.element.startsWith(QStringLiteral("3.1")))
                origins.push_back(static_cast<int>(i));
        }
        const int total = counts[e.code - 1] * scale_;
        for (int i = 0; i < total; ++i) {
            const int origin = origins[static_cast<size_t>(between(0, static_cast<int>(origins.size()) - 1))];
            const Sheet& o = sheets_[static_cast<size_t>(origin)];
            std::vector<int> candidates;
            for (size_t n = 0; n < natures_.size(); ++n) {
                if (natures_[n].catec.startsWith(o.element))
                    candidates.push_back(static_cast<int>(n));
            }
            Commitment c;
            c.priorYear = true;
            c.origin = origin;
            c.entity = e.code;
            c.nature = i % 15 == 7 ? static_cast<int>(natures_.size()) - 1   // a court order
                                   : candidates[static_cast<size_t>(between(0, static_cast<int>(candidates.size()) - 1))];
            const Nature& nat = natures_[static_cast<size_t>(c.nature)];
            const bool processed = i % 5 < 3;
            c.sheet = processed ? e.rpProcessedSheet : e.rpOpenSheet;
            c.nempg = QStringLiteral("9%1").arg(pad(++e.rpNempg, 5));
            c.date = QDate(year_ - 1, between(9, 12), between(1, 28));
            c.amount = amountBetween(nat.minimum, std::min(nat.maximum, 80000 * kReal));
            c.supplier = nat.element == 36 ? persons_[static_cast<size_t>(between(0, static_cast<int>(persons_.size()) - 1))]
                                           : companies_[static_cast<size_t>(between(0, static_cast<int>(companies_.size()) - 1))];
            c.account = accountFor(e.code, o.vingrupo, o.vincodigo, &c.contad);
            const QDate dtliq = processed ? std::min(c.date.addDays(between(5, 30)), QDate(year_ - 1, 12, 31)) : QDate();
            const int index = static_cast<int>(commitments_.size());
            c.pkemp = insertCommitment(c, 0, c.nempg, c.date, c.amount,
                                       dtliq, QStringLiteral("RESTOS A PAGAR DE %1 - %2").arg(year_ - 1).arg(nat.nome),
                                       0, 0);
            commitments_.push_back(c);

            // Most are paid during the year, one month after another; some are cancelled.
            const int kind = i % 20;
            const int m = (i * 7) % 12 + 1;
            const QDate when(year_, m, between(2, 26));
            const qint64 amount = c.amount;
            if (kind < 13) {
                const bool withholding = i % 2 == 0;
                const bool reverse = i % 5 == 1;
                schedule(when, [this, index, when, amount, withholding, reverse] {
                    payPriorYear(index, when, amount, withholding, reverse);
                });
            } else if (kind < 16) {
                schedule(when, [this, index, when, amount] { cancelPriorYear(index, when, amount); });
            }
        }
    }
}

void DemoMunicipality::payPriorYear(int index, const QDate& date, qint64 gross, bool withholding, bool reverse)
{
    Commitment& c = commitments_[static_cast<size_t>(index)];
    Account& a = accounts_[static_cast<size_t>(c.account)];
    const Entity& e = entities_[static_cast<size_t>(c.entity - 1)];
    const qint64 withheld = withholding ? percentOf(gross, 15) : 0;
    const int ordpg = paymentOrder(date);
    const QString cheque = QString::number(++a.cheque);
    rateio(index, ordpg, 1, 0, cheque, gross - withheld, date);
    if (withheld > 0)
        rateio(index, ordpg, 2, 0, QStringLiteral("DESCONTO"), withheld, date, withheld);
    DemoJournal::Document doc = document(c);
    doc.conta = a.conta;
    DemoJournal::Entry entry{c.entity, 11, date, QStringLiteral("4.1.1"), false, QStringLiteral("PRP%1").arg(ordpg),
                             QStringLiteral("PAGAMENTO DE RESTOS A PAGAR - EMPENHO %1/%2").arg(c.nempg).arg(year_ - 1)};
    journal_->post(entry, doc, {{"632100000", "632200000", gross}, {"213110100", "111110200", gross}});
    if (withheld > 0)
        collect(e.irrf, c.account, date, withheld, c.pkemp, 0);
    if (!reverse)
        return;
    const qint64 value = gross - withheld;
    const QDate when = date.addDays(2);
    schedule(when, [this, index, when, value, cheque, ordpg] {
        Commitment& c = commitments_[static_cast<size_t>(index)];
        rateio(index, ordpg, 99, 0, cheque, -value, when);
        DemoJournal::Document doc = document(c);
        doc.conta = accounts_[static_cast<size_t>(c.account)].conta;
        DemoJournal::Entry entry{c.entity, 11, when, QStringLiteral("4.1.1"), true, QStringLiteral("ERP%1").arg(rateioId_),
                                 QStringLiteral("ESTORNO DE PAGAMENTO DE RESTOS A PAGAR - EMPENHO %1").arg(c.nempg)};
        journal_->post(entry, doc, {{"632200000", "632100000", value}, {"111110200", "213110100", value}});
        const QDate again = when.addDays(3);
        schedule(again, [this, index, again, value] { payPriorYear(index, again, value, false, false); });
    });
}

void DemoMunicipality::cancelPriorYear(int index, const QDate& date, qint64 value)
{
    Commitment& c = commitments_[static_cast<size_t>(index)];
    Entity& e = entities_[static_cast<size_t>(c.entity - 1)];
    const QString nempg = QStringLiteral("9%1").arg(pad(++e.rpNempg, 5));
    const int pk = insertCommitment(c, c.pkemp, nempg, date, -value, QDate(),
                                    QStringLiteral("CANCELAMENTO DE RESTOS A PAGAR - DECRETO MUNICIPAL"), 0, 0);
    DemoJournal::Entry entry{c.entity, 11, date, QStringLiteral("4.2.1"), false, QStringLiteral("CRP%1").arg(pk),
                             QStringLiteral("CANCELAMENTO DE RESTOS A PAGAR - EMPENHO %1/%2").arg(c.nempg).arg(year_ - 1)};
    journal_->post(entry, document(c), {{"631100000", "631900000", value}});
}

// ---------------------------------------------------------------- the months

void DemoMunicipality::month(int m)
{
    for (Account& a : accounts_) {
        a.lateCheques.clear();
        a.lateDeposit = 0;
    }
    registries(m);
    decrees(m);
    commitments(m);
    extraPayments(m);
    // Events may schedule further events of the same month, appended while running.
    auto& events = events_[static_cast<size_t>(m)];
    for (size_t i = 0; i < events.size(); ++i) {
        auto event = std::move(events[i]);
        event();
    }
    events.clear();
    transfersAndRevenue(m);
    monthEnd(m);
}

void DemoMunicipality::registries(int m)
{
    const char* const folhas[] = {"FOLHA DOS SERVIDORES EFETIVOS", "FOLHA DOS CARGOS COMISSIONADOS",
                                  "FOLHA DOS CONTRATADOS", "FOLHA DO MAGISTÉRIO", "FOLHA DOS AGENTES DE SAÚDE",
                                  "FOLHA DE FÉRIAS", "FOLHA DOS ESTAGIÁRIOS", "FOLHA DOS CONSELHEIROS TUTELARES",
                                  "FOLHA DE RESCISÕES", "FOLHA DOS VEREADORES", "FOLHA DO 13º SALÁRIO",
                                  "FOLHA COMPLEMENTAR"};
    table(QStringLiteral("TCEPB_TIPOFOLHA")).insert({folhaCode(m), QString::fromUtf8(folhas[m - 1]), QDate(year_, m, 2)});

    const auto ordenador = [this, m](int entity, const QString& nome) {
        table(QStringLiteral("TCEPB_ORDENADOR")).insert({digits(cpf()), QString::number(entity), nome,
                                                         QDate(year_, m, m == 1 ? 2 : 5)});
    };
    const auto person = [this] {
        return QString::fromLatin1(kFirstNames[between(0, 15)]) + QLatin1Char(' ')
            + QString::fromLatin1(kSurnames[between(0, 15)]) + QLatin1Char(' ')
            + QString::fromLatin1(kSurnames[between(0, 15)]);
    };
    if (m == 1) {
        ordenador(kCityHall, QStringLiteral("ANTÔNIO CARLOS PEREIRA"));
        ordenador(kChamber, person());
        ordenador(kFund, person());
    } else {
        ordenador(kCityHall, person());
    }

    // A bid homologated every month, with three bidders.
    const int bid = bids_[static_cast<size_t>(m)];
    const QString numero = QStringLiteral("%1/%2").arg(pad(bid, 3)).arg(year_);
    const char* const modalidades[] = {"PP01", "TOM3", "CON4", "DI01", "PE01", "CCO2", "IN01", "TOM6", "PP01", "CON7",
                                       "PE01", "LEIL"};
    const QString modalidade = QString::fromLatin1(modalidades[m - 1]);
    table(QStringLiteral("TCEPI_LICIT")).insert({kCityHall, numero, modalidade, QDate(year_, m, 10)});
    for (int k = 0; k < 3; ++k) {
        const Supplier& s = suppliers_[static_cast<size_t>(companies_[static_cast<size_t>(between(0, static_cast<int>(companies_.size()) - 1))])];
        table(QStringLiteral("TCEPI_PARTICIPANTES")).insert({kCityHall, numero, modalidade, s.insmf});
    }
}

void DemoMunicipality::decreeLine(int decreto, const QDate& date, int nlanc, int sheet, int ie, qint64 value)
{
    Sheet& s = sheets_[static_cast<size_t>(sheet)];
    table(QStringLiteral("DESALD")).insert({s.ficha, date, decreto, ie, DemoTable::money(value), nlanc, QStringLiteral("N")});
    if (value < 0)
        s.reduced -= value;
    const char* credit = ie == 2 ? "522120200" : "522120100";
    DemoJournal::Entry entry{s.entity, 9, date, QStringLiteral("6.1.1"), false,
                             QStringLiteral("DEC%1/%2").arg(decreto).arg(nlanc),
                             QStringLiteral("DECRETO %1 - ALTERAÇÃO ORÇAMENTÁRIA").arg(decreto)};
    journal_->post(entry, sheetDocument(s),
                   {value > 0 ? DemoJournal::Movement{credit, "622110000", value}
                              : DemoJournal::Movement{"622110000", "522190100", -value}});
}

void DemoMunicipality::decrees(int m)
{
    const auto initial = [this](int entity) {
        std::vector<int> out;
        for (size_t i = 0; i < sheets_.size(); ++i) {
            const Sheet& s = sheets_[i];
            if (s.entity == entity && s.action >= 0 && s.month == 1
                && actions_[static_cast<size_t>(s.action)].projativ != u"1099")
                out.push_back(static_cast<int>(i));
        }
        return out;
    };
    const auto pick = [this](const std::vector<int>& from) {
        return from[static_cast<size_t>(between(0, static_cast<int>(from.size()) - 1))];
    };
    const auto decree = [this](const QDate& date, const QVariant& lei) {
        table(QStringLiteral("CADDECRETO")).insert({++decreto_, lei, date});
        return decreto_;
    };

    // Supplementary credits of the city hall, covered by reductions of other appropriations.
    const std::vector<int> city = initial(kCityHall);
    const QDate date(year_, m, 8);
    const int d = decree(date, m == 4 ? QVariant() : QVariant(QStringLiteral("1310")));
    int nlanc = 0;
    qint64 total = 0;
    const int supplements = between(2, 3);
    int supplemented = -1;
    for (int k = 0; k < supplements; ++k) {
        const int sheet = pick(city);
        supplemented = sheet;
        const qint64 value = between(5, 40) * 1000 * kReal * scale_;
        total += value;
        decreeLine(d, date, ++nlanc, sheet, 1, value);
    }
    int donor = pick(city);
    while (donor == supplemented)
        donor = pick(city);
    decreeLine(d, date, ++nlanc, donor, 3, -total);

    if (m == 6) {   // the chamber's own supplementary credit
        const std::vector<int> chamber = initial(kChamber);
        const QDate when(year_, 6, 14);
        const int dc = decree(when, QStringLiteral("1310"));
        const qint64 value = between(5, 15) * 1000 * kReal * scale_;
        decreeLine(dc, when, 1, chamber.front(), 1, value);
        decreeLine(dc, when, 2, chamber.back(), 3, -value);
    }
    if (m == 9) {   // an extraordinary credit of the fund
        const std::vector<int> fund = initial(kFund);
        const QDate when(year_, 9, 12);
        const int df = decree(when, QStringLiteral("1310"));
        const qint64 value = between(20, 60) * 1000 * kReal * scale_;
        decreeLine(df, when, 1, fund.front(), 4, value);
        decreeLine(df, when, 2, fund.back(), 3, -value);
    }
    if (m == 11) {   // a credit annulled and opened again on another appropriation
        const QDate when(year_, 11, 16);
        const int da = decree(when, QStringLiteral("1310"));
        const qint64 value = between(10, 30) * 1000 * kReal * scale_;
        decreeLine(da, when, 1, city.front(), 8, -value);
        decreeLine(da, when, 2, city.back(), 9, value);
    }

    // Special credits opening the appropriations of the month's new actions; their
    // amounts are known at the end of the year, when they are written.
    SpecialCredit special;
    for (size_t i = 0; i < sheets_.size(); ++i) {
        if (sheets_[i].action >= 0 && sheets_[i].month == m && m > 1)
            special.sheets.push_back(static_cast<int>(i));
    }
    if (!special.sheets.empty()) {
        special.date = QDate(year_, m, 3);
        special.decreto = decree(special.date, QStringLiteral("1310"));
        const std::vector<int> same = initial(sheets_[static_cast<size_t>(special.sheets.front())].entity);
        special.donor = pick(same);
        specialCredits_.push_back(special);
    }
}

void DemoMunicipality::extraPayments(int m)
{
    // The INSS withheld in the previous month is paid to the social security on the 20th.
    if (m > 1) {
        for (size_t i = 0; i < accounts_.size(); ++i) {
            Account& a = accounts_[i];
            const qint64 value = a.inssWithheld[static_cast<size_t>(m - 1)];
            if (value <= 0)
                continue;
            Entity& e = entities_[static_cast<size_t>(a.entity - 1)];
            Commitment c;
            c.sheet = e.inssPaymentSheet;
            c.origin = c.sheet;
            c.entity = a.entity;
            c.nempg = pad(++e.nempg, 6);
            c.date = QDate(year_, m, 15);
            c.amount = value;
            c.supplier = inssSupplier_;
            c.account = static_cast<int>(i);
            c.contad = 1;
            const int index = static_cast<int>(commitments_.size());
            c.pkemp = insertCommitment(c, 0, c.nempg, c.date, value, QDate(),
                                       QStringLiteral("RECOLHIMENTO DO INSS RETIDO NA COMPETÊNCIA %1/%2")
                                           .arg(pad(m - 1, 2))
                                           .arg(year_),
                                       0, 0);
            commitments_.push_back(c);
            const QDate when(year_, m, 20);
            const int ordpg = paymentOrder(when);
            rateio(index, ordpg, 1, 0, QString::number(++a.cheque), value, when);
            DemoJournal::Entry entry{a.entity, 10, when, QStringLiteral("3.1.1"), false, QStringLiteral("PEX%1").arg(ordpg),
                                     QStringLiteral("RECOLHIMENTO DO INSS RETIDO - EMPENHO %1").arg(c.nempg)};
            journal_->post(entry, accountDocument(a.entity, static_cast<int>(i)), {{"218810101", "111110200", value}});
        }
    }

    // Guarantees received from contractors every month; some returned.
    Entity& city = entities_[kCityHall - 1];
    const int main = accountFor(kCityHall, QStringLiteral("001"), QStringLiteral("001"), nullptr);
    const QDate received(year_, m, between(5, 20));
    const qint64 guarantee = between(1000, 8000) * kReal * scale_;
    collect(city.caution, main, received, guarantee);
    if (m % 4 == 0) {
        Account& a = accounts_[static_cast<size_t>(main)];
        const qint64 value = revenues_[static_cast<size_t>(city.caution)].collected / 3;
        Commitment c;
        c.sheet = city.cautionPaymentSheet;
        c.origin = c.sheet;
        c.entity = kCityHall;
        c.nempg = pad(++city.nempg, 6);
        c.date = QDate(year_, m, 21);
        c.amount = value;
        c.supplier = builders_.front();
        c.account = main;
        const int index = static_cast<int>(commitments_.size());
        c.pkemp = insertCommitment(c, 0, c.nempg, c.date, value, QDate(),
                                   QStringLiteral("DEVOLUÇÃO DE CAUÇÃO DE CONTRATO DE OBRA"), 0, 0);
        commitments_.push_back(c);
        const QDate when(year_, m, 22);
        const int ordpg = paymentOrder(when);
        rateio(index, ordpg, 1, 0, QString::number(++a.cheque), value, when);
        DemoJournal::Entry entry{kCityHall, 10, when, QStringLiteral("3.1.2"), false, QStringLiteral("PEX%1").arg(ordpg),
                                 QStringLiteral("DEVOLUÇÃO DE CAUÇÃO - EMPENHO %1").arg(c.nempg)};
        journal_->post(entry, accountDocument(kCityHall, main), {{"218810400", "111110200", value}});
    }
}

void DemoMunicipality::transfersAndRevenue(int m)
{
    const QDate last = monthEndDate(m);
    const auto revenueOf = [this](int entity, const char* codre) {
        for (size_t i = 0; i < revenues_.size(); ++i) {
            if (revenues_[i].entity == entity && revenues_[i].codre == QLatin1String(codre))
                return static_cast<int>(i);
        }
        return -1;
    };
    // What an account needs to end the month with a comfortable balance.
    const auto needed = [this, m](int account, qint64 base) {
        const Account& a = accounts_[static_cast<size_t>(account)];
        const qint64 target = std::max<qint64>(20000 * kReal * scale_, -a.flow[static_cast<size_t>(m)] / 5);
        return std::max<qint64>(0, target - balance(a, m)) + base;
    };
    const auto round = [](qint64 cents) { return (cents + 99 * kReal) / (100 * kReal) * (100 * kReal); };
    const auto transfer = [this](int from, int to, const QDate& date, qint64 value) {
        Account& a = accounts_[static_cast<size_t>(from)];
        Account& b = accounts_[static_cast<size_t>(to)];
        table(QStringLiteral("TRANSFENTIDADE")).insert({a.entity, b.entity, a.conta, b.conta, DemoTable::money(value), date});
        a.flow[static_cast<size_t>(date.month())] -= value;
        b.flow[static_cast<size_t>(date.month())] += value;
        const int seq = ++transferSeq_;
        DemoJournal::Entry out{a.entity, 8, date, QStringLiteral("5.1.1"), false, QStringLiteral("TRF%1").arg(seq),
                               QStringLiteral("TRANSFERÊNCIA FINANCEIRA CONCEDIDA À %1").arg(entities_[static_cast<size_t>(b.entity - 1)].nome)};
        journal_->post(out, accountDocument(a.entity, from), {{"351200000", "111110200", value}});
        DemoJournal::Entry in{b.entity, 8, date, QStringLiteral("5.1.2"), false, QStringLiteral("TRF%1").arg(seq),
                              QStringLiteral("TRANSFERÊNCIA FINANCEIRA RECEBIDA DA %1").arg(entities_[static_cast<size_t>(a.entity - 1)].nome)};
        journal_->post(in, accountDocument(b.entity, to), {{"111110200", "451200000", value}});
    };
    const int main = accountFor(kCityHall, QStringLiteral("001"), QStringLiteral("001"), nullptr);
    const int education = accountFor(kCityHall, QStringLiteral("002"), QStringLiteral("001"), nullptr);
    const int social = accountFor(kCityHall, QStringLiteral("004"), QStringLiteral("001"), nullptr);
    const int agreement = accountFor(kCityHall, QStringLiteral("005"), QStringLiteral("001"), nullptr);
    const int chamber = accountFor(kChamber, QStringLiteral("001"), QStringLiteral("001"), nullptr);
    const int health = accountFor(kFund, QStringLiteral("003"), QStringLiteral("001"), nullptr);

    // Interest on every bank account, on the last day.
    for (size_t i = 0; i < accounts_.size(); ++i) {
        const Account& a = accounts_[i];
        if (a.cash || a.month > m)
            continue;
        collect(entities_[static_cast<size_t>(a.entity - 1)].remuneration, static_cast<int>(i), last,
                between(50, 900) * kReal * scale_);
    }

    // The fund: SUS transfers, then the city hall's share; the chamber: its monthly quota.
    const qint64 healthSpent = std::max<qint64>(0, -accounts_[static_cast<size_t>(health)].flow[static_cast<size_t>(m)]);
    collect(revenueOf(kFund, "1721.33.00.00"), health, QDate(year_, m, 15),
            round(healthSpent * between(40, 60) / 100 + 20000 * kReal * scale_));
    transfer(main, health, QDate(year_, m, 20), round(needed(health, 10000 * kReal * scale_)));
    if (m == 7) {   // part of a transfer sent back by the bank and corrected
        const qint64 value = 5000 * kReal * scale_;
        transfer(main, health, QDate(year_, 7, 21), value);
        transfer(main, health, QDate(year_, 7, 28), -value);
    }
    transfer(main, chamber, QDate(year_, m, 20), round(needed(chamber, 15000 * kReal * scale_)));
    if (m == 12) {   // the chamber returns what is left of its quota
        const qint64 left = balance(accounts_[static_cast<size_t>(chamber)], 12) * 3 / 10 / (100 * kReal) * (100 * kReal);
        if (left > 0)
            transfer(chamber, main, QDate(year_, 12, 30), left);
    }

    // City hall accounts tied to a purpose.
    const qint64 schools = needed(education, 30000 * kReal * scale_);
    const int fundeb = revenueOf(kCityHall, "1724.01.00.00");
    const qint64 fundebPart = schools * 85 / 100 / 3;
    collect(fundeb, education, QDate(year_, m, 10), fundebPart);
    collect(fundeb, education, QDate(year_, m, 20), fundebPart);
    collect(fundeb, education, last, fundebPart);
    collect(revenueOf(kCityHall, "1721.35.00.00"), education, QDate(year_, m, 15), schools - 3 * fundebPart);
    collect(revenueOf(kCityHall, "1721.34.00.00"), social, QDate(year_, m, 12), needed(social, 8000 * kReal * scale_));
    if (m >= accounts_[static_cast<size_t>(agreement)].month) {
        const qint64 value = needed(agreement, m == 5 ? 200000 * kReal * scale_ : 0);
        if (value > 0)
            collect(revenueOf(kCityHall, "2471.99.00.00"), agreement, QDate(year_, m, 5), round(value));
    }

    // Own taxes, then the shared taxes with their deductions for FUNDEB.
    const qint64 need = needed(main, 50000 * kReal * scale_);
    const qint64 iptu = need * (m <= 4 ? between(5, 15) : between(1, 3)) / 100;
    const qint64 itbi = need * between(1, 3) / 100;
    const qint64 iss = need * between(2, 5) / 100;
    collect(revenueOf(kCityHall, "1112.02.00.00"), main, QDate(year_, m, 7), iptu);
    collect(revenueOf(kCityHall, "1112.08.00.00"), main, QDate(year_, m, 14), itbi);
    collect(revenueOf(kCityHall, "1113.05.00.00"), main, QDate(year_, m, 18), iss);
    const qint64 gross = std::max<qint64>(need - iptu - itbi - iss, 100000 * kReal * scale_) * 5 / 4;
    const int fpm = revenueOf(kCityHall, "1721.01.02.00");
    const int icms = revenueOf(kCityHall, "1722.01.01.00");
    const int dedFpm = revenueOf(kCityHall, "9510.17.21.01");
    const int dedIcms = revenueOf(kCityHall, "9510.17.22.01");
    const qint64 fpmPart = gross * 7 / 10 / 3;
    const qint64 icmsPart = gross * 3 / 10 / 4;
    for (const int day : {10, 20, 0}) {
        const QDate when = day ? QDate(year_, m, day) : last;
        collect(fpm, main, when, fpmPart);
        collect(dedFpm, main, when, -percentOf(fpmPart, 200), 0, 0, fpm);
    }
    for (const int day : {5, 12, 19, 26}) {
        const QDate when(year_, m, day);
        collect(icms, main, when, icmsPart);
        collect(dedIcms, main, when, -percentOf(icmsPart, 200), 0, 0, icms);
    }
    // The last quota of the month reaches the bank only in the next one, when the
    // balance without it stays comfortable.
    Account& a = accounts_[static_cast<size_t>(main)];
    const qint64 lastQuota = fpmPart - percentOf(fpmPart, 200);
    if (balance(a, m) - lastQuota >= 50000 * kReal * scale_) {
        a.lateDeposit = lastQuota;
        a.lateDepositDate = last;
    }
}

void DemoMunicipality::monthEnd(int m)
{
    const QDate last = monthEndDate(m);
    const QDate nextMonth = last.addDays(1);
    auto& pendencias = table(QStringLiteral("DESCON_PENDENCIA"));
    for (Account& a : accounts_) {
        if (a.month > m)
            continue;
        qint64 statement = balance(a, m);
        if (!a.cash) {
            // Cheques written at the end of the month reach the bank in the next one.
            for (const Account::Cheque& ch : a.lateCheques) {
                pendencias.insert({++pendenciaId_, a.conta, 2, QStringLiteral("CHEQUE NÃO COMPENSADO"), ch.date,
                                   ch.number, DemoTable::money(ch.value), DemoTable::money(0), nextMonth.addDays(2)});
                statement += ch.value;
            }
            if (a.lateDeposit > 0) {
                pendencias.insert({++pendenciaId_, a.conta, 1, QStringLiteral("DEPÓSITO NÃO CREDITADO PELO BANCO"),
                                   a.lateDepositDate, QVariant(), DemoTable::money(0), DemoTable::money(a.lateDeposit),
                                   nextMonth.addDays(1)});
                statement -= a.lateDeposit;
            }
            const qint64 fee = between(1000, 4500);
            pendencias.insert({++pendenciaId_, a.conta, 3, QStringLiteral("TARIFA BANCÁRIA NÃO CONTABILIZADA"),
                               last.addDays(-1), QVariant(), DemoTable::money(fee), DemoTable::money(0),
                               nextMonth.addDays(9)});
            statement -= fee;
            if (m % 2 == 0 && a.details.size() > 1) {
                const qint64 credit = between(50, 500) * kReal;
                pendencias.insert({++pendenciaId_, a.conta, 4, QString(), last.addDays(-2), QVariant(),
                                   DemoTable::money(0), DemoTable::money(credit), nextMonth.addDays(4)});
                statement += credit;
            }
        }
        table(QStringLiteral("DESCON_EXTRATO")).insert({a.conta, last, DemoTable::money(statement)});
    }
    if (m == 12) {
        for (const Entity& e : entities_) {
            DemoJournal::Entry entry{e.code, 32, last, QStringLiteral("9.9.9"), false, QStringLiteral("ENC%1").arg(e.code),
                                     QStringLiteral("ENCERRAMENTO DO EXERCÍCIO - APURAÇÃO DO RESULTADO")};
            DemoJournal::Document doc;
            doc.ndocTipo = QLatin1Char('C');
            journal_->post(entry, doc, {{"237110100", "237120100", between(1000, 5000) * kReal * scale_}});
        }
    }
}

// ---------------------------------------------------------------- the end of the year

void DemoMunicipality::finish()
{
    const QDate jan1(year_, 1, 1);
    const auto firstOfMonth = [this](int m) { return QDate(year_, m, 1); };

    for (const Unit& u : units_) {
        table(QStringLiteral("TABUNIDADE")).insert({u.poder, u.orgao, u.unidade, u.codlo(), u.nome, u.codaudesp, u.codtce,
                                                    u.secretario, u.cpf, u.ato, firstOfMonth(u.month)});
        table(QStringLiteral("DESORC")).insert({u.codlo(), u.entity});
    }
    for (const Program& p : programs_) {
        table(QStringLiteral("TABPROGRAMA")).insert({p.programa, p.nome, p.objMilenio, firstOfMonth(p.month)});
        table(QStringLiteral("PPATABPROGRAMAS")).insert({p.programa, orNull(p.objetivos)});
    }
    for (const Action& a : actions_) {
        table(QStringLiteral("TABPROJATIV")).insert({a.projativ, a.nome, QString(a.tipo), a.indicador, a.medida,
                                                     firstOfMonth(a.month)});
        table(QStringLiteral("TABACAO")).insert({a.projativ, QStringLiteral("0001"), a.nome});
    }

    // Special credits: enough for what the new appropriations committed.
    for (const SpecialCredit& sc : specialCredits_) {
        int nlanc = 0;
        qint64 total = 0;
        for (int sheet : sc.sheets) {
            const qint64 value = (sheets_[static_cast<size_t>(sheet)].committed * 11 / 10 / (1000 * kReal) + 5) * (1000 * kReal);
            total += value;
            decreeLine(sc.decreto, sc.date, ++nlanc, sheet, 2, value);
        }
        decreeLine(sc.decreto, sc.date, ++nlanc, sc.donor, 3, -total);
    }

    // Appropriations: the initial amount covers the year's commitments and reductions.
    for (Sheet& s : sheets_) {
        const bool budget = s.action >= 0;
        const Unit& u = units_[static_cast<size_t>(s.unit)];
        QStringList parts = s.element.split(QLatin1Char('.'));
        while (parts.size() < 4)
            parts << QString();
        if (budget && s.month == 1)
            s.dotac = ((s.committed * 115 / 100 + s.reduced) / (1000 * kReal) + 10) * (1000 * kReal);
        const Action* a = budget ? &actions_[static_cast<size_t>(s.action)] : nullptr;
        table(QStringLiteral("DESDIS")).insert({
            s.ficha, s.entity, u.codlo(), budget ? QStringLiteral("N") : QStringLiteral("S"), orNull(s.balco),
            orNull(s.codTce), budget ? QVariant() : QVariant(QStringLiteral("S")), s.item > 0 ? QVariant(s.item) : QVariant(),
            orNull(s.rproc), firstOfMonth(s.month), a ? QVariant(a->funcao) : QVariant(), a ? QVariant(a->subfuncao) : QVariant(),
            a ? QVariant(a->programa) : QVariant(), a ? QVariant(a->projativ) : QVariant(),
            a ? QVariant(QStringLiteral("0001")) : QVariant(), orNull(parts[0]), orNull(parts[1]), orNull(parts[2]),
            orNull(parts[3]), budget ? QVariant(QStringLiteral("00")) : QVariant(),
            budget ? QVariant(DemoTable::money(s.dotac)) : QVariant(),
            budget ? QVariant(s.month == 1 ? QStringLiteral("OR") : QStringLiteral("ES")) : QVariant(),
            budget ? QVariant(s.month == 1 ? QStringLiteral("N") : QStringLiteral("S")) : QVariant(),
            orNull(cfpro(s)),
            u.poder, u.orgao, u.unidade, budget ? QVariant(DemoTable::money(s.dotac)) : QVariant(),
            QStringLiteral("1"), s.vingrupo == u"001" ? QStringLiteral("1") : QStringLiteral("2"),
            s.vingrupo == u"001" ? QStringLiteral("001") : QStringLiteral("002"), s.vingrupo, s.vincodigo});
        if (budget && s.dotac > 0) {
            DemoJournal::Entry entry{s.entity, 1, jan1, QStringLiteral("0.0.1"), false, QStringLiteral("DOT%1").arg(s.ficha),
                                     QStringLiteral("DOTAÇÃO INICIAL DA FICHA %1").arg(s.ficha)};
            journal_->post(entry, sheetDocument(s), {{"522110000", "622110000", s.dotac}});
        }
    }

    // Extra-budget items and revenue sheets; the forecast is close to what was collected.
    std::vector<std::pair<int, int>> items;
    const auto item = [this, &items](int number, int entity, const char* nome, const char* balco, const char* balcoTce) {
        if (std::find(items.begin(), items.end(), std::pair(number, entity)) != items.end())
            return;
        items.emplace_back(number, entity);
        table(QStringLiteral("EXTRA")).insert({number, entity, QString::fromLatin1(nome), QString::fromLatin1(balco),
                                               QString::fromLatin1(balcoTce), DemoTable::money(0)});
    };
    for (const Entity& e : entities_) {
        item(1, e.code, "INSS RETIDO", "321401", "218810101");
        item(3, e.code, "RESTOS A PAGAR NAO PROCESSADOS", "321101", "631100000");
        item(4, e.code, "RESTOS A PAGAR PROCESSADOS", "321102", "632100000");
    }
    item(2, kCityHall, "CAUCOES E GARANTIAS", "321501", "218810400");
    for (Revenue& r : revenues_) {
        qint64 orcada = 0;
        if (!r.extra && r.deducts < 0)
            orcada = (r.collected * between(90, 110) / 100 / (100 * kReal)) * (100 * kReal);
        int account = accountFor(r.entity, QStringLiteral("001"), QStringLiteral("001"), nullptr);
        if (r.codre.startsWith(QStringLiteral("1724")) || r.codre.startsWith(QStringLiteral("1721.35")))
            account = accountFor(r.entity, QStringLiteral("002"), QStringLiteral("001"), nullptr);
        else if (r.codre.startsWith(QStringLiteral("1721.34")))
            account = accountFor(r.entity, QStringLiteral("004"), QStringLiteral("001"), nullptr);
        else if (r.codre.startsWith(QStringLiteral("2471")))
            account = accountFor(r.entity, QStringLiteral("005"), QStringLiteral("001"), nullptr);
        else if (r.entity == kFund)
            account = accountFor(r.entity, QStringLiteral("003"), QStringLiteral("002"), nullptr);
        const Account& a = accounts_[static_cast<size_t>(account)];
        table(QStringLiteral("RECDIS")).insert({
            r.ficha, r.entity, r.codre, r.codTce, r.extra ? QVariant(QStringLiteral("S")) : QVariant(),
            r.extra ? QStringLiteral("S") : QStringLiteral("N"), orNull(r.balco), r.item > 0 ? QVariant(r.item) : QVariant(),
            r.inss ? QStringLiteral("S") : QStringLiteral("N"), r.irrf ? QStringLiteral("S") : QStringLiteral("N"),
            r.prev ? QStringLiteral("S") : QStringLiteral("N"), a.details.front().first, a.details.front().second,
            r.extra ? QVariant() : QVariant(DemoTable::money(orcada))});
        if (orcada > 0) {
            DemoJournal::Entry entry{r.entity, 1, jan1, QStringLiteral("0.0.2"), false, QStringLiteral("PRV%1").arg(r.ficha),
                                     QStringLiteral("PREVISÃO INICIAL DA RECEITA %1").arg(r.codre)};
            journal_->post(entry, revenueDocument(r, account), {{"521100000", "621100000", orcada}});
        }
    }
    for (const Revenue& r : revenues_) {
        if (r.deducts < 0)
            continue;
        const Revenue& from = revenues_[static_cast<size_t>(r.deducts)];
        table(QStringLiteral("RECORC_DEDUCOES")).insert({from.ficha, QStringLiteral("9510.") + from.codre, from.codre, r.codTce,
                                                         DemoTable::money(percentOf(from.collected, 200) / (100 * kReal) * (100 * kReal))});
    }

    // Bank accounts, their details and opening balances.
    for (size_t i = 0; i < accounts_.size(); ++i) {
        const Account& a = accounts_[i];
        const QDate opened = firstOfMonth(a.month);
        table(QStringLiteral("DESCON")).insert({a.conta, a.banco, a.agencia, a.recur, a.entity, a.balco, QVariant(),
                                                a.balcoTce, opened, opened, DemoTable::money(a.opening),
                                                a.details.front().first, a.details.front().second});
        for (size_t d = 0; d < a.details.size(); ++d) {
            table(QStringLiteral("DESCON_DETALHE")).insert({a.conta, static_cast<int>(d) + 1, a.balcoTce, a.details[d].first,
                                                            a.details[d].second});
        }
        if (a.opening > 0) {
            DemoJournal::Entry entry{a.entity, 1, jan1, QStringLiteral("0.0.3"), false, QStringLiteral("SDI%1").arg(a.conta),
                                     QStringLiteral("SALDO INICIAL DA CONTA %1").arg(a.conta)};
            journal_->post(entry, accountDocument(a.entity, static_cast<int>(i)),
                           {{a.cash ? "111110100" : "111110200", "237120100", a.opening}});
        }
    }

    // The multi-year plan: its programmes and the values of its actions.
    const int planStart = year_ - ((year_ - 2) % 4);
    for (size_t p = 0; p < programs_.size(); ++p)
        table(QStringLiteral("PPA_PROGRAMA")).insert({static_cast<int>(p) + 1, programs_[p].programa});
    const auto codprog = [this](const QString& programa) {
        for (size_t p = 0; p < programs_.size(); ++p) {
            if (programs_[p].programa == programa)
                return static_cast<int>(p) + 1;
        }
        return 0;
    };
    for (size_t i = 0; i < actions_.size(); ++i) {
        const Action& a = actions_[i];
        qint64 planned = 0;
        for (const Sheet& s : sheets_) {
            if (s.action == static_cast<int>(i))
                planned += std::max(s.dotac, s.committed);
        }
        if (planned == 0)
            planned = 150000 * kReal * scale_;
        planned = (planned / (1000 * kReal)) * (1000 * kReal);
        const int offset = year_ - planStart;   // the fiscal year's column
        QVariantList values;
        for (int k = 0; k < 4; ++k)
            values << DemoTable::money(planned * (100 + 5 * (k - offset)) / 100);
        const bool inPlan = a.month == 1;
        const bool alteredLastYear = a.projativ == u"1002";
        const int codlei = inPlan ? (alteredLastYear ? 4 : 1) : 3;
        const QString tipo = inPlan && !alteredLastYear ? QStringLiteral("NV") : QStringLiteral("IN");
        table(QStringLiteral("PPA_ACOES")).insert({static_cast<int>(i) + 1, codprog(a.programa), codlei, a.projativ,
                                                   units_[static_cast<size_t>(a.unit)].entity, tipo, values[0], values[1],
                                                   values[2], values[3]});
        if (alteredLastYear) {
            table(QStringLiteral("PPA_ACAOALT")).insert({static_cast<int>(i) + 1, 4, codprog(a.programa),
                                                         QStringLiteral("AL"), DemoTable::money(50000 * kReal),
                                                         DemoTable::money(50000 * kReal), DemoTable::money(0),
                                                         DemoTable::money(0)});
        }
        if (a.projativ == u"1099") {
            table(QStringLiteral("PPA_ACAOALT")).insert({static_cast<int>(i) + 1, 4, codprog(a.programa),
                                                         QStringLiteral("EX"), DemoTable::money(0), DemoTable::money(0),
                                                         DemoTable::money(0), DemoTable::money(0)});
        }
    }
}

// ---------------------------------------------------------------- documents

DemoJournal::Document DemoMunicipality::sheetDocument(const Sheet& s) const
{
    DemoJournal::Document d;
    d.ndocTipo = QLatin1Char('D');
    d.codlo = units_[static_cast<size_t>(s.unit)].codlo();
    d.vingrupo = s.vingrupo;
    d.vincodigo = s.vincodigo;
    if (s.action >= 0) {
        const Action& a = actions_[static_cast<size_t>(s.action)];
        d.funcao = a.funcao;
        d.subfuncao = a.subfuncao;
        d.programa = a.programa;
        d.projativ = a.projativ;
        d.catec = s.element + QStringLiteral(".00");
    }
    d.exercCompet = QString::number(year_);
    return d;
}

DemoJournal::Document DemoMunicipality::document(const Commitment& c) const
{
    const Sheet& origin = sheets_[static_cast<size_t>(c.origin)];
    DemoJournal::Document d = sheetDocument(origin);
    d.ndocTipo = QLatin1Char('E');
    d.vingrupo = accounts_[static_cast<size_t>(c.account)].details[static_cast<size_t>(c.contad - 1)].first;
    d.vincodigo = accounts_[static_cast<size_t>(c.account)].details[static_cast<size_t>(c.contad - 1)].second;
    d.ndoc = c.nempg;
    d.anoDoc = QString::number(c.date.year());
    d.exercCompet = d.anoDoc;
    if (origin.action >= 0)
        d.catec = natures_[static_cast<size_t>(c.nature)].catec;
    d.fornIdent = digits(suppliers_[static_cast<size_t>(c.supplier)].insmf);
    return d;
}

DemoJournal::Document DemoMunicipality::revenueDocument(const Revenue& r, int account) const
{
    DemoJournal::Document d = accountDocument(r.entity, account);
    d.ndocTipo = QLatin1Char('R');
    d.codre = r.codre;
    return d;
}

DemoJournal::Document DemoMunicipality::accountDocument(int entity, int account) const
{
    Q_UNUSED(entity);
    const Account& a = accounts_[static_cast<size_t>(account)];
    DemoJournal::Document d;
    d.ndocTipo = QLatin1Char('T');
    d.conta = a.conta;
    d.vingrupo = a.details.front().first;
    d.vincodigo = a.details.front().second;
    d.exercCompet = QString::number(year_);
    return d;
}
