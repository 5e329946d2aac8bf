/*
 * Generates the budget side of the demo. defineStructure builds units, programmes, actions,
 * appropriation sheets and expense natures in the model, and writeSettings writes the reference
 * tables. decrees(m), run each month, writes decrees with their DESALD lines and journal entries
 * and queues special credits. closeYear posts one closing entry per entity. finish writes the
 * registers, the special credits' lines and the appropriations, using the committed and reduced
 * totals the sheets gathered over the year.
 */
#include "DemoBudget.h"

#include "DemoModel.h"

#include <algorithm>

using namespace demo;

// These column lists fix the positional order of the inserts in this file; DESDIS, for one, takes
// 33 values in the order listed.
void DemoBudget::openTables()
{
    model_.openTable("PARAMORC", "LEI");
    model_.openTable("TABPODER", "PODER,NOME");
    model_.openTable("TABORGAO", "PODER,ORGAO,NOME");
    model_.openTable("TABUNIDADE",
                     "PODER,ORGAO,UNIDADE,CODLO,NOME,CODAUDESP,CODTCE,SAGRES_NOME,SAGRES_CPF,SAGRES_ATO,DT_INSERIR");
    model_.openTable("DESORC", "CODLO,EMPRESA");
    model_.openTable("TABPROGRAMA", "PROGRAMA,NOME,OBJ_MILENIO,DT_INSERIR");
    model_.openTable("PPATABPROGRAMAS", "PROGRAMA,OBJETIVOS");
    model_.openTable("TABPROJATIV", "PROJATIV,NOME,TIPO,INDICADOR,UNIDADE,DT_INSERIR");
    model_.openTable("TABACAO", "PROJATIV,ACAO,NOME");
    model_.openTable("TABCATEC", "CATEC,COD_TCE,CATEGORIA,GRUPO,MODALIDADE,ELEMENTO,DESDOBRO,NOME");
    model_.openTable("FONINDUSO", "FONINDUSO,NOME");
    model_.openTable("FONGRUPO", "FONGRUPO,NOME");
    model_.openTable("FONCODIGO", "FONCODIGO,NOME");
    model_.openTable("VINGRUPO", "VINGRUPO,VINGRUPONOME");
    model_.openTable("VINCODIGO", "VINGRUPO,VINCODIGO,VINCODIGONOME,VINCODIGO_TCE");
    model_.openTable("DESDIS",
                     "FICHA,EMPRESA,CODLO,EXTRA,BALCO,COD_TCE,EXP_TCE,FICHA_EXTRA,RPROC,DT_INSERIR,FUNCAO,SUBFUNCAO,"
                     "PROGRAMA,PROJATIV,ACAO,CATEGORIA,GRUPO,MODALIDADE,ELEMENTO,DESDOBRO,DOTAC,CREDITO,ESPECIAL,CFPRO,"
                     "PODER,ORGAO,UNIDADE,SATUA,FONINDUSO,FONGRUPO,FONCODIGO,VINGRUPO,VINCODIGO");
    model_.openTable("CADDECRETO", "DECRETO,LEI,DTLAN");
    model_.openTable("DESALD", "FICHA,DTLAN,DECRETO,IE,VALOR,NLANC,EXCECAO");
    model_.openTable("PPA_CADASTRO", "CODLEI,LEI,DTAPROV,TIPO_LANC,MODULO,ANOINI,DTINIALT");
    model_.openTable("PPA_PROGRAMA", "CODPROG,PROGRAMA");
    model_.openTable("PPA_ACOES", "CODACAO,CODPROG,CODLEI,PROJATIV,EMPRESA,TIPO_LANC,ANO1,ANO2,ANO3,ANO4");
    model_.openTable("PPA_ACAOALT", "CODACAO,CODLEI,CODPROG,SITUACAO,ANO1,ANO2,ANO3,ANO4");
}

// Each unit draws a secretary's name, a CPF and an act number from the shared generator, so the
// order of the unit calls fixes those draws and every draw after them.
void DemoBudget::defineStructure()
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
        // between(0, 15) is read with both ends included, as pick does with size - 1, so
        // kFirstNames and kSurnames are indexed up to 15.
        u.secretario = QString::fromLatin1(kFirstNames[model_.between(0, 15)]) + QLatin1Char(' ')
            + QString::fromLatin1(kSurnames[model_.between(0, 15)]);
        u.cpf = model_.digits(model_.cpf());
        u.ato = QString::number(model_.between(1, 4));
        u.codtce = entity == kFund ? QStringLiteral("2") : QStringLiteral("1");
        model_.units.push_back(u);
        // Returns the unit's index in model_.units, which actions store in their unit field.
        return static_cast<int>(model_.units.size()) - 1;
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
    // Index of the finances unit, the fourth pushed (0 chamber, 1 cabinet, 2 administration, 3
    // finances); that call's result is not kept, so this must follow the call order above.
    const int financas = 3;

    const auto program = [this](const char* code, const char* nome, int objetivo, int month, const char* objetivos) {
        // Programmes keep this call order, not code order: PPA_PROGRAMA numbers them by position,
        // so "0009" gets CODPROG 7 and "0007" gets 8.
        model_.programs.push_back({QString::fromLatin1(code), QString::fromUtf8(nome), objetivo, month,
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
        // Type '1' gets the works indicator and percentage measure, any other type the activity
        // ones.
        a.indicador = tipo == '1' ? QStringLiteral("OBRA EXECUTADA") : QStringLiteral("ATIVIDADE MANTIDA");
        a.medida = tipo == '1' ? QStringLiteral("PERCENTUAL EXECUTADO") : QStringLiteral("UNIDADE MANTIDA");
        model_.actions.push_back(a);
        return static_cast<int>(model_.actions.size()) - 1;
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

    // Each sheet takes its entity from its action's unit and its month from the action, so a new
    // action's appropriations open in the action's month.
    for (const SheetPlan& p : plans) {
        const Action& act = model_.actions[static_cast<size_t>(p.action)];
        addSheet(model_.units[static_cast<size_t>(act.unit)].entity, act.unit, p.action, QString::fromLatin1(p.element),
                 QString::fromLatin1(p.vingrupo), QString::fromLatin1(p.vincodigo), act.month);
    }

    // Expense natures of the commitments, with the amounts they usually have.
    const auto nature = [this](const char* catec, const char* nome, int element, int minimum, int maximum,
                               const char* vpd, const char* payable) {
        // Minimum and maximum are multiplied by kReal but not by model_.scale.
        model_.natures.push_back({QString::fromLatin1(catec), QString::fromUtf8(nome), element, minimum * kReal,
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

// The ficha is the sheet's position plus one, taken before the push, so ficha and index stay one
// apart while sheets are only appended; callers keep the returned index.
int DemoBudget::addSheet(int entity, int unit, int action, const QString& element, const QString& vingrupo,
                         const QString& vincodigo, int month)
{
    Sheet s;
    s.ficha = static_cast<int>(model_.sheets.size()) + 1;
    s.entity = entity;
    s.unit = unit;
    s.action = action;
    s.element = element;
    s.vingrupo = vingrupo;
    s.vincodigo = vincodigo;
    s.month = month;
    model_.sheets.push_back(s);
    return static_cast<int>(model_.sheets.size()) - 1;
}

int DemoBudget::addExtraSheet(int entity, const QString& balco, const QString& codTce, int item,
                              const QString& rproc)
{
    // entity is a 1-based code: entity 1 reads model_.entities[0].
    const Entity& e = model_.entities[static_cast<size_t>(entity - 1)];
    int unit = 0;
    // Takes the last unit whose codlo equals the entity's adminCodlo; with no match the sheet
    // stays on unit 0.
    for (size_t i = 0; i < model_.units.size(); ++i) {
        if (model_.units[i].codlo() == e.adminCodlo)
            unit = static_cast<int>(i);
    }
    // Action -1 marks the sheet as extra-budgetary: decrees never pick it, and finish writes it
    // with EXTRA "S" and no amount.
    const int index = addSheet(entity, unit, -1, QString(), QStringLiteral("001"), QStringLiteral("001"), 1);
    Sheet& s = model_.sheets[static_cast<size_t>(index)];
    s.balco = balco;
    s.codTce = codTce;
    s.item = item;
    s.rproc = rproc;
    return index;
}

void DemoBudget::writeSettings()
{
    model_.table(QStringLiteral("PARAMORC")).insert({QStringLiteral("1310")});
    model_.table(QStringLiteral("TABPODER")).insert({QStringLiteral("01"), QStringLiteral("PODER LEGISLATIVO")});
    model_.table(QStringLiteral("TABPODER")).insert({QStringLiteral("02"), QStringLiteral("PODER EXECUTIVO")});
    for (const Unit& u : model_.units)
        model_.table(QStringLiteral("TABORGAO")).insert({u.poder, u.orgao, u.nome});

    model_.table(QStringLiteral("VINGRUPO")).insert({QStringLiteral("001"), QStringLiteral("RECURSOS ORDINÁRIOS")});
    model_.table(QStringLiteral("VINGRUPO")).insert({QStringLiteral("002"), QStringLiteral("EDUCAÇÃO")});
    model_.table(QStringLiteral("VINGRUPO")).insert({QStringLiteral("003"), QStringLiteral("SAÚDE")});
    model_.table(QStringLiteral("VINGRUPO")).insert({QStringLiteral("004"), QStringLiteral("ASSISTÊNCIA SOCIAL")});
    model_.table(QStringLiteral("VINGRUPO")).insert({QStringLiteral("005"), QStringLiteral("CONVÊNIOS")});
    // A null TCE code writes a null VINCODIGO_TCE rather than an empty string.
    const auto vinculo = [this](const char* g, const char* c, const char* nome, const char* tce) {
        model_.table(QStringLiteral("VINCODIGO"))
            .insert({QString::fromLatin1(g), QString::fromLatin1(c), QString::fromUtf8(nome),
                     tce ? QVariant(QString::fromLatin1(tce)) : QVariant()});
    };
    vinculo("001", "001", "RECURSOS ORDINÁRIOS", "00");
    vinculo("002", "001", "MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO", "01");
    vinculo("002", "002", "FUNDEB 60%", "02");
    vinculo("003", "001", "AÇÕES E SERVIÇOS DE SAÚDE - 15%", "04");
    vinculo("003", "002", "SUS - BLOCO DE ATENÇÃO BÁSICA", "05");
    vinculo("004", "001", "FUNDO NACIONAL DE ASSISTÊNCIA SOCIAL", "06");
    vinculo("005", "001", "CONVÊNIO COM A UNIÃO", "07");
    // Not used by any ficha or account yet, and still without its SAGRES source.
    vinculo("005", "002", "CONVÊNIO COM O ESTADO", nullptr);
    model_.table(QStringLiteral("FONINDUSO")).insert({QStringLiteral("1"), QStringLiteral("RECURSOS DO EXERCÍCIO")});
    model_.table(QStringLiteral("FONGRUPO")).insert({QStringLiteral("1"), QStringLiteral("RECURSOS DO TESOURO")});
    model_.table(QStringLiteral("FONGRUPO")).insert({QStringLiteral("2"), QStringLiteral("OUTRAS FONTES")});
    model_.table(QStringLiteral("FONCODIGO")).insert({QStringLiteral("001"), QStringLiteral("RECURSOS ORDINÁRIOS")});
    model_.table(QStringLiteral("FONCODIGO")).insert({QStringLiteral("002"), QStringLiteral("RECURSOS VINCULADOS")});

    // The SAGRES category of a nature is its own code, except two left for the category
    // window to point out: court orders (only previous-year commitments carry them) still
    // without one, and the natural-person services with a sub-element the court does not
    // list for element 36 (the commitments file sends those as "99").
    const auto codigoTce = [](const QString& catec) -> QVariant {
        if (catec == u"3.3.90.91.01")
            return {};
        if (catec == u"3.3.90.36.06")
            return QStringLiteral("3.3.90.36.07");
        return catec;
    };
    for (const Nature& n : model_.natures) {
        // A nature code splits into five parts, e.g. "3.3.90.30.07" gives 3, 3, 90, 30 and 07 for
        // CATEGORIA to DESDOBRO.
        const QStringList parts = n.catec.split(QLatin1Char('.'));
        model_.table(QStringLiteral("TABCATEC"))
            .insert({n.catec, codigoTce(n.catec), parts[0], parts[1], parts[2], parts[3], parts[4], n.nome});
    }
    // Element-level rows, matched by the appropriations' classification.
    QStringList elements;
    for (const Sheet& s : model_.sheets) {
        // Extra sheets have an empty element and are left out; each element is kept once, in order
        // of first appearance.
        if (!s.element.isEmpty() && !elements.contains(s.element))
            elements << s.element;
    }
    for (const QString& element : elements) {
        const QStringList parts = element.split(QLatin1Char('.'));
        model_.table(QStringLiteral("TABCATEC"))
            .insert({element + QStringLiteral(".00"), element + QStringLiteral(".00"), parts[0], parts[1], parts[2],
                     parts[3], QStringLiteral("00"), QStringLiteral("ELEMENTO ") + parts[3]});
    }

    // Plan and guidelines laws; the plan runs four years from the second year of a term.
    const int planStart = model_.year - ((model_.year - 2) % 4);
    // planStart is the latest year not after model_.year that is two more than a multiple of four:
    // 2024 gives 2024 - (2022 % 4) = 2022, and 2026 gives 2026. The plan law is dated 28 November
    // of the year before.
    model_.table(QStringLiteral("PPA_CADASTRO"))
        .insert({1, QStringLiteral("1234"), QDate(planStart - 1, 11, 28), QStringLiteral("NV"), QStringLiteral("PPA"),
                 planStart, QVariant()});
    model_.table(QStringLiteral("PPA_CADASTRO"))
        .insert({2, QStringLiteral("1290"), QDate(model_.year - 1, 7, 15), QStringLiteral("NV"), QStringLiteral("LDO"),
                 model_.year, QVariant()});
    // Rows 1 to 4 are the CODLEI values finish gives the actions: 1 for January actions, 4 for
    // action 1002 and the alteration rows, 3 for actions added after January; row 3 takes effect
    // on 1 March.
    model_.table(QStringLiteral("PPA_CADASTRO"))
        .insert({3, QStringLiteral("1335"), QDate(model_.year, 2, 20), QStringLiteral("AL"), QStringLiteral("REV"),
                 model_.year, QDate(model_.year, 3, 1)});
    model_.table(QStringLiteral("PPA_CADASTRO"))
        .insert({4, QStringLiteral("1288"), QDate(model_.year - 1, 6, 10), QStringLiteral("AL"), QStringLiteral("REV"),
                 model_.year - 1, QDate(model_.year - 1, 7, 1)});
}

// Writes one DESALD line and posts its journal entry; a negative value is a reduction and adds its
// size to the sheet's reduced total, which finish adds into the initial amount.
void DemoBudget::decreeLine(int decreto, const QDate& date, int nlanc, int sheet, int ie, qint64 value)
{
    Sheet& s = model_.sheets[static_cast<size_t>(sheet)];
    model_.table(QStringLiteral("DESALD"))
        .insert({s.ficha, date, decreto, ie, DemoTable::money(value), nlanc, QStringLiteral("N")});
    if (value < 0)
        s.reduced -= value;
    // IE 2 posts against 522120200; any other IE, including the 1, 3, 4, 8 and 9 used in decrees,
    // posts against 522120100.
    const char* credit = ie == 2 ? "522120200" : "522120100";
    DemoJournal::Entry entry{s.entity, 9, date, QStringLiteral("6.1.1"), false,
                             QStringLiteral("DEC%1/%2").arg(decreto).arg(nlanc),
                             QStringLiteral("DECRETO %1 - ALTERAÇÃO ORÇAMENTÁRIA").arg(decreto)};
    // Additions pair the chosen account with 622110000; reductions pair 622110000 with 522190100
    // and carry the value with its sign dropped.
    model_.journal.post(entry, model_.sheetDocument(s),
                        {value > 0 ? DemoJournal::Movement{credit, "622110000", value}
                                   : DemoJournal::Movement{"622110000", "522190100", -value}});
}

void DemoBudget::decrees(int m)
{
    // January budget sheets of one entity, leaving out action 1099, are the ones decrees may
    // supplement or reduce; later sheets are opened only by special credits.
    const auto initial = [this](int entity) {
        std::vector<int> out;
        for (size_t i = 0; i < model_.sheets.size(); ++i) {
            const Sheet& s = model_.sheets[i];
            if (s.entity == entity && s.action >= 0 && s.month == 1
                && model_.actions[static_cast<size_t>(s.action)].projativ != u"1099")
                out.push_back(static_cast<int>(i));
        }
        return out;
    };
    const auto pick = [this](const std::vector<int>& from) {
        // Draws an index with both ends included, so any element can be picked; each call consumes
        // one draw.
        return from[static_cast<size_t>(model_.between(0, static_cast<int>(from.size()) - 1))];
    };
    const auto decree = [this](const QDate& date, const QVariant& lei) {
        // Each decree takes the next number from model_.decreto, which is returned for its DESALD
        // lines.
        model_.table(QStringLiteral("CADDECRETO")).insert({++model_.decreto, lei, date});
        return model_.decreto;
    };

    // Supplementary credits of the city hall, covered by reductions of other appropriations.
    const std::vector<int> city = initial(kCityHall);
    const QDate date(model_.year, m, 8);
    // Supplementary credits rest on the budget law: some decrees leave it unsaid.
    const int d = decree(date, m == 3 || m == 4 ? QVariant() : QVariant(QStringLiteral("1310")));
    // nlanc numbers the decree's lines from 1: supplements first, the reduction last.
    int nlanc = 0;
    qint64 total = 0;
    // Two or three supplements on drawn city-hall sheets, which may repeat, each 5 to 40 thousand
    // times kReal and scale; draws of 12 and 30 at scale 1 give 42000 * kReal, taken from the
    // donor with IE 3.
    const int supplements = model_.between(2, 3);
    int supplemented = -1;
    for (int k = 0; k < supplements; ++k) {
        const int sheet = pick(city);
        supplemented = sheet;
        const qint64 value = model_.between(5, 40) * 1000 * kReal * model_.scale;
        total += value;
        decreeLine(d, date, ++nlanc, sheet, 1, value);
    }
    int donor = pick(city);
    // The donor is drawn again while it equals the sheet supplemented last.
    while (donor == supplemented)
        donor = pick(city);
    decreeLine(d, date, ++nlanc, donor, 3, -total);

    if (m == 6) {   // the chamber's own supplementary credit
        const std::vector<int> chamber = initial(kChamber);
        const QDate when(model_.year, 6, 14);
        const int dc = decree(when, QStringLiteral("1310"));
        const qint64 value = model_.between(5, 15) * 1000 * kReal * model_.scale;
        // The chamber's first initial sheet is supplemented and its last reduced by the same
        // amount.
        decreeLine(dc, when, 1, chamber.front(), 1, value);
        decreeLine(dc, when, 2, chamber.back(), 3, -value);
    }
    if (m == 9) {   // an extraordinary credit of the fund
        const std::vector<int> fund = initial(kFund);
        const QDate when(model_.year, 9, 12);
        const int df = decree(when, QStringLiteral("1310"));
        const qint64 value = model_.between(20, 60) * 1000 * kReal * model_.scale;
        // IE 4 on the fund's first initial sheet, covered by reducing its last one.
        decreeLine(df, when, 1, fund.front(), 4, value);
        decreeLine(df, when, 2, fund.back(), 3, -value);
    }
    if (m == 11) {   // a credit annulled and opened again on another appropriation
        const QDate when(model_.year, 11, 16);
        const int da = decree(when, QStringLiteral("1310"));
        const qint64 value = model_.between(10, 30) * 1000 * kReal * model_.scale;
        // Signs reversed from the other decrees: the city's first initial sheet loses the amount
        // with IE 8, and its last gains it with IE 9.
        decreeLine(da, when, 1, city.front(), 8, -value);
        decreeLine(da, when, 2, city.back(), 9, value);
    }

    // Special credits opening the appropriations of the month's new actions; their
    // amounts are known at the end of the year, when they are written.
    SpecialCredit special;
    for (size_t i = 0; i < model_.sheets.size(); ++i) {
        // Sheets opening this month after January belong to new actions; January sheets are the
        // initial budget and never go into a special credit.
        if (model_.sheets[i].action >= 0 && model_.sheets[i].month == m && m > 1)
            special.sheets.push_back(static_cast<int>(i));
    }
    if (!special.sheets.empty()) {
        // The law number is 1400 plus the month, e.g. "1405" in May, or "LC 1403" in March with
        // errors.
        special.date = QDate(model_.year, m, 3);
        // A special credit needs a law of its own.
        // With errors, March's law is typed with its kind in front, as people write it.
        special.decreto = decree(special.date, model_.withErrors && m == 3 ? QStringLiteral("LC 1403")
                                                                            : QString::number(1400 + m));
        // The donor is drawn from the initial sheets of the entity of the month's first new sheet.
        const std::vector<int> same = initial(model_.sheets[static_cast<size_t>(special.sheets.front())].entity);
        special.donor = pick(same);
        model_.specialCredits.push_back(special);
    }
}

void DemoBudget::closeYear()
{
    const QDate last = model_.monthEndDate(12);
    for (const Entity& e : model_.entities) {
        // One entry per entity on the year's last date, each with its own drawn amount, so the
        // number of entities shifts the draws after it.
        DemoJournal::Entry entry{e.code, 32, last, QStringLiteral("9.9.9"), false, QStringLiteral("ENC%1").arg(e.code),
                                 QStringLiteral("ENCERRAMENTO DO EXERCÍCIO - APURAÇÃO DO RESULTADO")};
        DemoJournal::Document doc;
        doc.ndocTipo = QLatin1Char('C');
        model_.journal.post(entry, doc,
                            {{"237110100", "237120100", model_.between(1000, 5000) * kReal * model_.scale}});
    }
}

void DemoBudget::finish()
{
    const QDate jan1(model_.year, 1, 1);
    const auto firstOfMonth = [this](int m) { return QDate(model_.year, m, 1); };

    // Each unit's DT_INSERIR is the first day of the month it was created in, e.g. October for
    // culture.
    for (const Unit& u : model_.units) {
        // With errors, the environment secretariat (exported in July) lacks its secretary's
        // data: the budget-unit file refuses it and the unit window paints the cells red.
        const bool semSecretario = model_.withErrors && u.codaudesp == 9001;
        model_.table(QStringLiteral("TABUNIDADE"))
            .insert({u.poder, u.orgao, u.unidade, u.codlo(), u.nome, u.codaudesp, u.codtce,
                     semSecretario ? QVariant() : QVariant(u.secretario), semSecretario ? QVariant() : QVariant(u.cpf),
                     u.ato, firstOfMonth(u.month)});
        model_.table(QStringLiteral("DESORC")).insert({u.codlo(), u.entity});
    }
    for (const Program& p : model_.programs) {
        // With errors, sports and leisure lacks its millennium objective: January's
        // programmes file refuses it and the programme window paints it red.
        const bool semObjetivo = model_.withErrors && p.programa == u"0009";
        model_.table(QStringLiteral("TABPROGRAMA"))
            .insert({p.programa, p.nome, semObjetivo ? QVariant() : QVariant(p.objMilenio), firstOfMonth(p.month)});
        // orNull receives the objectives, which programme "0009" leaves empty.
        model_.table(QStringLiteral("PPATABPROGRAMAS")).insert({p.programa, orNull(p.objetivos)});
    }
    for (const Action& a : model_.actions) {
        model_.table(QStringLiteral("TABPROJATIV")).insert({a.projativ, a.nome, QString(a.tipo), a.indicador, a.medida,
                                                            firstOfMonth(a.month)});
        // Each project-activity gets a single action coded "0001", the code DESDIS writes for
        // budget sheets.
        model_.table(QStringLiteral("TABACAO")).insert({a.projativ, QStringLiteral("0001"), a.nome});
    }

    // Special credits: enough for what the new appropriations committed.
    for (const SpecialCredit& sc : model_.specialCredits) {
        // Runs before the appropriations below because the reduction line raises the donor's
        // reduced total, which then feeds the donor's initial amount.
        int nlanc = 0;
        qint64 total = 0;
        for (int sheet : sc.sheets) {
            // Committed plus ten percent, cut to whole thousands of kReal, plus five thousand:
            // committed 23400 * kReal gives 25740, then 25, then 30, so 30000 * kReal.
            const qint64 value
                = (model_.sheets[static_cast<size_t>(sheet)].committed * 11 / 10 / (1000 * kReal) + 5) * (1000 * kReal);
            total += value;
            decreeLine(sc.decreto, sc.date, ++nlanc, sheet, 2, value);
        }
        decreeLine(sc.decreto, sc.date, ++nlanc, sc.donor, 3, -total);
    }

    // Appropriations: the initial amount covers the year's commitments and reductions.
    for (Sheet& s : model_.sheets) {
        // A sheet with action -1 gets EXTRA "S", EXP_TCE "S", no classification by action and no
        // amount.
        const bool budget = s.action >= 0;
        const Unit& u = model_.units[static_cast<size_t>(s.unit)];
        QStringList parts = s.element.split(QLatin1Char('.'));
        // Pads to four parts: an extra sheet's empty element splits into one empty string, and
        // parts[1] to parts[3] are read below.
        while (parts.size() < 4)
            parts << QString();
        // Only January budget sheets get an amount here: committed plus fifteen percent plus
        // reductions, cut to whole thousands of kReal, plus ten thousand. Committed 40000 and
        // reduced 12000 (times kReal) give 46000 + 12000 = 58000, then 68, so 68000 * kReal.
        if (budget && s.month == 1)
            s.dotac = ((s.committed * 115 / 100 + s.reduced) / (1000 * kReal) + 10) * (1000 * kReal);
        const Action* a = budget ? &model_.actions[static_cast<size_t>(s.action)] : nullptr;
        // CREDITO is "OR" and ESPECIAL "N" for January sheets, "ES" and "S" for later ones; DOTAC
        // and SATUA carry the same amount; vingrupo "001" gives FONGRUPO "1" and FONCODIGO "001",
        // any other "2" and "002".
        model_.table(QStringLiteral("DESDIS")).insert({
            s.ficha, s.entity, u.codlo(), budget ? QStringLiteral("N") : QStringLiteral("S"), orNull(s.balco),
            orNull(s.codTce), budget ? QVariant() : QVariant(QStringLiteral("S")), s.item > 0 ? QVariant(s.item) : QVariant(),
            orNull(s.rproc), firstOfMonth(s.month), a ? QVariant(a->funcao) : QVariant(), a ? QVariant(a->subfuncao) : QVariant(),
            a ? QVariant(a->programa) : QVariant(), a ? QVariant(a->projativ) : QVariant(),
            a ? QVariant(QStringLiteral("0001")) : QVariant(), orNull(parts[0]), orNull(parts[1]), orNull(parts[2]),
            orNull(parts[3]), budget ? QVariant(QStringLiteral("00")) : QVariant(),
            budget ? QVariant(DemoTable::money(s.dotac)) : QVariant(),
            budget ? QVariant(s.month == 1 ? QStringLiteral("OR") : QStringLiteral("ES")) : QVariant(),
            budget ? QVariant(s.month == 1 ? QStringLiteral("N") : QStringLiteral("S")) : QVariant(),
            orNull(model_.cfpro(s)),
            u.poder, u.orgao, u.unidade, budget ? QVariant(DemoTable::money(s.dotac)) : QVariant(),
            QStringLiteral("1"), s.vingrupo == u"001" ? QStringLiteral("1") : QStringLiteral("2"),
            s.vingrupo == u"001" ? QStringLiteral("001") : QStringLiteral("002"), s.vingrupo, s.vincodigo});
        // The initial amount is posted on 1 January, only for budget sheets with a positive dotac.
        if (budget && s.dotac > 0) {
            DemoJournal::Entry entry{s.entity, 1, jan1, QStringLiteral("0.0.1"), false, QStringLiteral("DOT%1").arg(s.ficha),
                                     QStringLiteral("DOTAÇÃO INICIAL DA FICHA %1").arg(s.ficha)};
            model_.journal.post(entry, model_.sheetDocument(s), {{"522110000", "622110000", s.dotac}});
        }
    }

    // The multi-year plan: its programmes and the values of its actions.
    const int planStart = model_.year - ((model_.year - 2) % 4);
    // CODPROG is the programme's position plus one, so codprog below searches the same vector.
    for (size_t p = 0; p < model_.programs.size(); ++p)
        model_.table(QStringLiteral("PPA_PROGRAMA")).insert({static_cast<int>(p) + 1, model_.programs[p].programa});
    const auto codprog = [this](const QString& programa) {
        for (size_t p = 0; p < model_.programs.size(); ++p) {
            if (model_.programs[p].programa == programa)
                return static_cast<int>(p) + 1;
        }
        // A programme code not found in model_.programs gives 0.
        return 0;
    };
    for (size_t i = 0; i < model_.actions.size(); ++i) {
        const Action& a = model_.actions[i];
        qint64 planned = 0;
        // Each sheet counts at the larger of its amount and its commitments; an action with no
        // sheets, such as 1099, falls back to 150000 * kReal * scale, and the sum is cut to whole
        // thousands of kReal.
        for (const Sheet& s : model_.sheets) {
            if (s.action == static_cast<int>(i))
                planned += std::max(s.dotac, s.committed);
        }
        if (planned == 0)
            planned = 150000 * kReal * model_.scale;
        planned = (planned / (1000 * kReal)) * (1000 * kReal);
        const int offset = model_.year - planStart;   // the fiscal year's column
        QVariantList values;
        // Four yearly values step by five percent around the fiscal year: with planStart 2022 and
        // year 2024, offset is 2 and the columns get 90, 95, 100 and 105 percent of planned.
        for (int k = 0; k < 4; ++k)
            values << DemoTable::money(planned * (100 + 5 * (k - offset)) / 100);
        // January actions are in the plan with law 1 and type NV; action 1002 comes from last
        // year's alteration with law 4 and type IN; later actions come from this year's alteration
        // with law 3 and type IN.
        const bool inPlan = a.month == 1;
        const bool alteredLastYear = a.projativ == u"1002";
        const int codlei = inPlan ? (alteredLastYear ? 4 : 1) : 3;
        const QString tipo = inPlan && !alteredLastYear ? QStringLiteral("NV") : QStringLiteral("IN");
        model_.table(QStringLiteral("PPA_ACOES"))
            .insert({static_cast<int>(i) + 1, codprog(a.programa), codlei, a.projativ,
                     model_.units[static_cast<size_t>(a.unit)].entity, tipo, values[0], values[1], values[2],
                     values[3]});
        if (alteredLastYear) {
            // This alteration keeps 50000 * kReal in the first two years and zero in the last two.
            model_.table(QStringLiteral("PPA_ACAOALT")).insert({static_cast<int>(i) + 1, 4, codprog(a.programa),
                                                                QStringLiteral("AL"), DemoTable::money(50000 * kReal),
                                                                DemoTable::money(50000 * kReal), DemoTable::money(0),
                                                                DemoTable::money(0)});
        }
        // Action 1099 stays in PPA_ACOES as a plan action and gets an alteration row with
        // situation EX and every value zero.
        if (a.projativ == u"1099") {
            model_.table(QStringLiteral("PPA_ACAOALT"))
                .insert({static_cast<int>(i) + 1, 4, codprog(a.programa), QStringLiteral("EX"), DemoTable::money(0),
                         DemoTable::money(0), DemoTable::money(0), DemoTable::money(0)});
        }
    }
}
