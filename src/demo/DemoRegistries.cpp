/*
 * Seeds the demo's registries: it fills the model's entity and supplier lists, writes the
 * installation, chart, works, bids and prior-year asset rows, and then adds each month's payroll
 * type, expense officers and homologated bid with its bidders. Call order matters: defineEntities
 * must precede createSuppliers, which makes one payroll supplier per entity; createSuppliers must
 * precede writeSettings, which writes DESFOR from the supplier list; and writeSettings must
 * precede month, which reads the bids it fills. Rows go through model_.table(...).insert with
 * their values in the column order given to openTable. Names, documents and bidders come from the
 * model's random helpers.
 */
#include "DemoRegistries.h"

#include "DemoModel.h"

namespace {

// Name pieces for generated companies; the bounds passed to model_.between when indexing them, 0
// to 11 here and 0 to 3 for the suffixes, must stay within these sizes.
const char* const kPlaces[] = {"SOL NASCENTE", "BOA VISTA", "PARAIBANA", "DO SERTAO", "CARIRI", "BORBOREMA",
                               "LITORAL", "NORDESTE", "SAO JOSE", "SANTA RITA", "PIANCO", "SERIDO"};
const char* const kSuffixes[] = {" LTDA", " EIRELI", " LTDA ME", " S/A"};

} // namespace

using namespace demo;

void DemoRegistries::openTables()
{
    // Each column list fixes the order in which insert() takes its values, so every row written to
    // a table lists its values in this order; CADCLI, for instance, takes twelve.
    model_.openTable("CADCLI", "MEXER,EST,CLNT1,CGC,ENDERE,EMPRESA,FORMATO_EMP,BLOQBANCO,PCASP,CID,PREN,PRE");
    model_.openTable("TABEMPRESA", "EMPRESA,NOME,CODAUDESP,TIPO");
    model_.openTable("DESFOR", "CODIF,INSMF,NOME");
    model_.openTable("CADOBRA", "SEQUENCIAL,NUMEROTCE");
    model_.openTable("CADLICITACAO", "NLICITACAO,MODLIC,CARONA,LICITACAO");
    model_.openTable("CONPLA_VORA", "BALCO,TITCO,DT_INSERIR");
    model_.openTable("CONPLA_TCE", "BALCO,TITCO,ESPECIFIC,IDENTIFICADOR_SUP_FINAN");
    model_.openTable("PT_CADPATD", "CODIGO_DES,NOME_DES,EMPRESA_DES");
    model_.openTable("PT_CADPATS", "CODIGO_SET,NOME_SET,CODIGO_DES_SET");
    model_.openTable("PT_CADPAT", "CODIGO_PAT,BALCO_PAT,DISCR_PAT,CHAPA_PAT,CODIGO_SET_ATU_PAT");
    model_.openTable("PT_MOVBEM", "CODIGO_PAT_MOV,DATA_MOV,VALOR_MOV,TIPO_MOV");
    model_.openTable("TCEPB_ORDENADOR", "CODIGO,UNIDADE,NOME,DTPRESTACAO");
    model_.openTable("TCEPB_TIPOFOLHA", "CODIGO,DESCRICAO,DATACAD");
    model_.openTable("TCEPI_LICIT", "EMPRESA,NUMERO,MODALIDADE,DATAHOMO");
    model_.openTable("TCEPI_PARTICIPANTES", "EMPRESA,NUMERO,MODALIDADE,DOCUMENTO");
}

void DemoRegistries::defineEntities()
{
    // Each entity gets a fresh CNPJ from the model and is appended to model_.entities.
    const auto add = [this](int code, const QString& nome, int tipo, int codaudesp, const QString& adminCodlo) {
        Entity e;
        e.code = code;
        e.nome = nome;
        e.tipo = tipo;
        e.codaudesp = codaudesp;
        e.cnpj = model_.cnpj();
        e.adminCodlo = adminCodlo;
        model_.entities.push_back(e);
    };
    // Push order must match the codes, because other code finds an entity as entities[code - 1];
    // kCityHall, kChamber and kFund therefore have to be 1, 2 and 3 in this order.
    add(kCityHall, QStringLiteral("PREFEITURA MUNICIPAL DE SERRA DO SOL"), 1, 201001, QStringLiteral("0200401"));
    add(kChamber, QStringLiteral("CÂMARA MUNICIPAL DE SERRA DO SOL"), 2, 201002, QStringLiteral("0100101"));
    add(kFund, QStringLiteral("FUNDO MUNICIPAL DE SAÚDE DE SERRA DO SOL"), 3, 201001, QStringLiteral("0200701"));
}

int DemoRegistries::addSupplier(const QString& nome, const QString& insmf)
{
    Supplier s;
    // CODIF is one-based and the returned index zero-based, so CODIF always equals the index plus
    // one: the first supplier gets CODIF 1 and index 0.
    s.codif = static_cast<int>(model_.suppliers.size()) + 1;
    s.nome = nome;
    s.insmf = insmf;
    model_.suppliers.push_back(s);
    return static_cast<int>(model_.suppliers.size()) - 1;
}

void DemoRegistries::createSuppliers()
{
    const auto company = [this](const QString& activity) {
        const QString nome = activity + QLatin1Char(' ') + QString::fromLatin1(kPlaces[model_.between(0, 11)])
            + QString::fromLatin1(kSuffixes[model_.between(0, 3)]);
        return addSupplier(nome, model_.cnpj());
    };
    const QStringList trade = {QStringLiteral("COMERCIAL"), QStringLiteral("DISTRIBUIDORA"),
                               QStringLiteral("AUTO POSTO"), QStringLiteral("PAPELARIA"), QStringLiteral("ALIMENTOS")};
    const QStringList services = {QStringLiteral("SERVICOS"), QStringLiteral("CONSULTORIA"),
                                  QStringLiteral("TRANSPORTES"), QStringLiteral("GRAFICA"),
                                  QStringLiteral("LIMPEZA E CONSERVACAO"), QStringLiteral("CLINICA")};
    // Odd i draw a trade name and even i a service name; with scale 1 the fourteen companies split
    // seven and seven.
    for (int i = 0; i < 10 + 4 * model_.scale; ++i)
        model_.companies.push_back(company(i % 2 ? trade[model_.between(0, 4)] : services[model_.between(0, 5)]));
    for (int i = 0; i < 3 + model_.scale; ++i)
        model_.builders.push_back(company(QStringLiteral("CONSTRUTORA")));
    for (int i = 0; i < 2 + model_.scale; ++i)
        model_.computerShops.push_back(company(QStringLiteral("INFORMATICA")));
    // Private persons are suppliers too, identified by a CPF instead of a CNPJ.
    for (int i = 0; i < 12 + 4 * model_.scale; ++i) {
        const QString nome = QString::fromLatin1(kFirstNames[model_.between(0, 15)]) + QLatin1Char(' ')
            + QString::fromLatin1(kSurnames[model_.between(0, 15)]) + QLatin1Char(' ')
            + QString::fromLatin1(kSurnames[model_.between(0, 15)]);
        model_.persons.push_back(addSupplier(nome, model_.cpf()));
    }
    model_.rppsSupplier
        = addSupplier(QStringLiteral("INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE SERRA DO SOL"), model_.cnpj());
    // With errors, a name pasted from a UTF-8 source: "Á" arrives as the bytes C3 81, and
    // 0x81 is no character of the code page.
    model_.inssSupplier = addSupplier(model_.withErrors ? QStringLiteral(u"INSTITUTO NACIONAL DO SEGURO SOCIAL - \u00C3\u0081GUA BRANCA")
                                                        : QStringLiteral("INSTITUTO NACIONAL DO SEGURO SOCIAL"),
                                      model_.cnpj());
    // One payroll supplier per entity, sharing the entity's CNPJ; this loop is why defineEntities
    // has to run first.
    for (Entity& e : model_.entities)
        e.payrollSupplier = addSupplier(QStringLiteral("FOLHA DE PAGAMENTO - ") + e.nome, e.cnpj);
    // Only the error demo gets a supplier with no document number.
    if (model_.withErrors)
        model_.noDocumentSupplier = addSupplier(QStringLiteral("FORNECEDOR SEM DOCUMENTO"), QString());
}

void DemoRegistries::writeSettings()
{
    const QString ano = QString::number(model_.year);
    const QDate jan1(model_.year, 1, 1);
    const Entity& city = model_.entities[kCityHall - 1];
    model_.table(QStringLiteral("CADCLI"))
        .insert({ano, QStringLiteral("PB"), city.nome, city.cnpj,
                 QStringLiteral("RUA PRESIDENTE JOÃO PESSOA, 100 - CENTRO"), kCityHall, QStringLiteral("P"),
                 QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("SERRA DO SOL"),
                 QStringLiteral("ANTÔNIO CARLOS PEREIRA"), QStringLiteral("PREFEITO MUNICIPAL")});
    for (const Entity& e : model_.entities)
        model_.table(QStringLiteral("TABEMPRESA")).insert({e.code, e.nome, e.codaudesp, e.tipo});

    const auto vora = [this, jan1](const char* balco, const char* titco) {
        model_.table(QStringLiteral("CONPLA_VORA"))
            .insert({QString::fromLatin1(balco), QString::fromLatin1(titco), jan1});
    };
    vora("311101", "CAIXA");
    vora("311201", "BANCOS CONTA MOVIMENTO");
    vora("321101", "RESTOS A PAGAR NAO PROCESSADOS");
    vora("321102", "RESTOS A PAGAR PROCESSADOS");
    vora("321401", "INSS RETIDO");
    vora("321501", "CAUCOES");
    vora("331101", "BENS MOVEIS");
    vora("331201", "BENS IMOVEIS");
    model_.journal.writeChart(model_.table(QStringLiteral("CONPLA_TCE")));

    // Every supplier created so far, the error demo's one included, gets a DESFOR row with its
    // document passed through orNull.
    for (const Supplier& s : model_.suppliers)
        model_.table(QStringLiteral("DESFOR")).insert({s.codif, orNull(s.insmf), s.nome});

    // Works and bids.
    for (int i = 1; i <= 6; ++i) {
        model_.works.push_back(i);
        model_.table(QStringLiteral("CADOBRA")).insert({i, pad(i, 4) + ano});
    }
    // month() repeats this table and indexes it by m - 1 in the same way, so the two copies must
    // change together to keep the same modality for bid m.
    const char* const modalidades[] = {"PP01", "TOM3", "CON4", "DI01", "PE01", "CCO2", "IN01", "TOM6", "PP01", "CON7",
                                       "PE01", "LEIL"};
    // Thirteen slots so the month indexes directly; slot 0 stays 0 and bid m is m.
    model_.bids.assign(13, 0);
    for (int m = 1; m <= 12; ++m) {
        model_.bids[static_cast<size_t>(m)] = m;
        // Only bid 5 is marked S in CARONA.
        model_.table(QStringLiteral("CADLICITACAO")).insert({m, QString::fromLatin1(modalidades[m - 1]),
                                                             m == 5 ? QStringLiteral("S") : QStringLiteral("N"),
                                                             pad(m, 5) + ano});
    }

    // Assets: departments and sectors, and a few assets bought in earlier years.
    model_.table(QStringLiteral("PT_CADPATD")).insert({1, QStringLiteral("SECRETARIA DE ADMINISTRAÇÃO"), kCityHall});
    model_.table(QStringLiteral("PT_CADPATD")).insert({2, QStringLiteral("CÂMARA MUNICIPAL"), kChamber});
    model_.table(QStringLiteral("PT_CADPATD")).insert({3, QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"), kFund});
    for (int d = 1; d <= 3; ++d)
        model_.table(QStringLiteral("PT_CADPATS")).insert({d, QStringLiteral("SETOR DE PATRIMÔNIO"), d});
    // Five prior-year assets: the first is a building on account 331201, the others computers on
    // 331101, each entered on the tenth of months 3 to 7 of the previous year.
    for (int i = 0; i < 5; ++i) {
        ++model_.asset;
        const bool building = i == 0;
        model_.table(QStringLiteral("PT_CADPAT"))
            .insert(
                {model_.asset, building ? QStringLiteral("331201") : QStringLiteral("331101"),
                 building ? QStringLiteral("PRÉDIO DA SECRETARIA DE ADMINISTRAÇÃO") : QStringLiteral("MICROCOMPUTADOR"),
                 pad(model_.asset, 6), 1});
        model_.table(QStringLiteral("PT_MOVBEM")).insert({model_.asset, QDate(model_.year - 1, 3 + i, 10),
                                                          DemoTable::money(building ? 250000 * kReal : 3200 * kReal),
                                                          QStringLiteral("A")});
    }
    // The hard-coded 5 names the loop's last asset only when model_.asset was zero before the
    // loop; this row, of type B, carries the negative of that asset's 3200 value in June.
    model_.table(QStringLiteral("PT_MOVBEM"))
        .insert({5, QDate(model_.year, 6, 18), DemoTable::money(-3200 * kReal), QStringLiteral("B")});
}

// m runs from 1 to 12: both name tables here are indexed by m - 1 and model_.bids by m.
void DemoRegistries::month(int m)
{
    const char* const folhas[] = {"FOLHA DOS SERVIDORES EFETIVOS", "FOLHA DOS CARGOS COMISSIONADOS",
                                  "FOLHA DOS CONTRATADOS", "FOLHA DO MAGISTÉRIO", "FOLHA DOS AGENTES DE SAÚDE",
                                  "FOLHA DE FÉRIAS", "FOLHA DOS ESTAGIÁRIOS", "FOLHA DOS CONSELHEIROS TUTELARES",
                                  "FOLHA DE RESCISÕES", "FOLHA DOS VEREADORES", "FOLHA DO 13º SALÁRIO",
                                  "FOLHA COMPLEMENTAR"};
    model_.table(QStringLiteral("TCEPB_TIPOFOLHA"))
        .insert({model_.folhaCode(m), QString::fromUtf8(folhas[m - 1]), QDate(model_.year, m, 2)});

    // The officer's document is the digits of a fresh CPF; January rows are dated on the 2nd,
    // later months on the 5th.
    const auto ordenador = [this, m](int entity, const QString& nome) {
        model_.table(QStringLiteral("TCEPB_ORDENADOR"))
            .insert(
                {model_.digits(model_.cpf()), QString::number(entity), nome, QDate(model_.year, m, m == 1 ? 2 : 5)});
    };
    const auto person = [this] {
        return QString::fromLatin1(kFirstNames[model_.between(0, 15)]) + QLatin1Char(' ')
            + QString::fromLatin1(kSurnames[model_.between(0, 15)]) + QLatin1Char(' ')
            + QString::fromLatin1(kSurnames[model_.between(0, 15)]);
    };
    // January registers an officer for each entity, with the city hall's named mayor; every later
    // month adds only one new random city-hall officer.
    if (m == 1) {
        ordenador(kCityHall, QStringLiteral("ANTÔNIO CARLOS PEREIRA"));
        ordenador(kChamber, person());
        ordenador(kFund, person());
    } else {
        ordenador(kCityHall, person());
    }

    // A bid homologated every month, with three bidders.
    const int bid = model_.bids[static_cast<size_t>(m)];
    const QString numero = QStringLiteral("%1/%2").arg(pad(bid, 3)).arg(model_.year);
    const char* const modalidades[] = {"PP01", "TOM3", "CON4", "DI01", "PE01", "CCO2", "IN01", "TOM6", "PP01", "CON7",
                                       "PE01", "LEIL"};
    const QString modalidade = QString::fromLatin1(modalidades[m - 1]);
    model_.table(QStringLiteral("TCEPI_LICIT")).insert({kCityHall, numero, modalidade, QDate(model_.year, m, 10)});
    // Three bidders drawn at random from the companies; nothing keeps the draws distinct, so one
    // company may appear twice for the same bid.
    for (int k = 0; k < 3; ++k) {
        const Supplier& s = model_.suppliers[static_cast<size_t>(
            model_.companies[static_cast<size_t>(model_.between(0, static_cast<int>(model_.companies.size()) - 1))])];
        model_.table(QStringLiteral("TCEPI_PARTICIPANTES")).insert({kCityHall, numero, modalidade, s.insmf});
    }
}
