// The HomologNet termination document of terminated demo employees: each terminated through the termination
// road (registered as the termination command registers it, its month calculated and stored by the normal
// payroll), then exported, and the XML read back with pugixml. Amounts are checked against the stored
// termination and against the law.
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/normal/uRegistroRescisao.h"
#include "platform/Rounding.h"
#include "returns/homolognet/uExportaHomologNet.h"
#include "returns/homolognet/uQRHF_EMP_THOMOLOGNETDBMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

namespace fs = std::filesystem;

//! The text of the first node of an XPath query ("" when none).
std::string X(const pugi::xml_node &prNo, const char *prCaminho) {
    const pugi::xpath_node n = prNo.select_node(prCaminho);
    return n ? n.node().text().as_string() : "";
}

//! The salary entries of a document as month -> (rubric code -> node).
std::map<int, std::vector<pugi::xml_node>> Salarios(const pugi::xml_document &prDoc) {
    std::map<int, std::vector<pugi::xml_node>> s;
    for (const pugi::xpath_node &n : prDoc.select_nodes("/HomologNet/Financeiro/Salarios/Salario"))
        for (pugi::xml_node r : n.node().children("Rubrica"))
            s[n.node().child("NRAnoMes").text().as_int()].push_back(r);
    return s;
}

//! A rubric of a salary entry by its code (an empty node when absent).
pugi::xml_node Rubrica(const std::vector<pugi::xml_node> &prRubricas, int prCodigo) {
    for (const pugi::xml_node &r : prRubricas)
        if (r.child("CDRubrica").text().as_int() == prCodigo)
            return r;
    return {};
}

// Five employees leave on 13/02/2026, dismissed without cause (reason 11) with the notice indemnified:
// Eliane (16, monthly, admitted 11/01/2016), Tiago (27, monthly, admitted 12/01/2026), Marcos (3, hourly),
// José (7, daily) and Igor (19, paid by special hourly rates). January is stored before, with 10h30 of
// overtime at 50 % for Eliane; the termination month has two absence days and her union fee.
class HomologNetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db = new TestDatabase(Conteudo::Demo);
        IncluiImpostosNaEmpresaDemo();
        // The employer's name as the document must carry it, with XML's own signs.
        Exec("update TEMPRESAS set BDNOMREDUZEMP = 'Boa Vista & Cia <Metais> Ltda' where BDCODEMP = 1");
        // The company closes the month for overtime on the 25th: HomologNet counts 30 days.
        Exec("update QRHF_BASE_TEMPCALC set BDFECHAMESEMP = 25 where BDCODEMP = 1");
        // A spouse counts for IR in any month.
        Exec("insert into QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDDATANASCDPN, BDPARENESCODPN, "
             "BDDEPIRDPN) values (1, 16, 1, 'Marcos Batista', '1970-03-02', 1, 'TRUE')");
        // Leaves: one begun before the 85 months (not sent), one within them (sent, its return as Z7).
        Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT, BDCODSEFENT, BDCODSEFSAI) values "
             "(901, 'Licença não remunerada', 11, 'Y', 'Z5')");
        Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values "
             "(1, 16, 901, '2018-06-04', '2018-06-08')");
        Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values "
             "(1, 16, 901, '2024-03-04', '2024-03-08')");
        // Formula rubrics the document never takes from a formula (1, 5, above 99) beside 20 and 35.
        Exec("insert into QRH_BASE_TRUBRICAS values (1, 'Salário', 0, 0, 'salmes')");
        Exec("insert into QRH_BASE_TRUBRICAS values (5, 'Horas', 0, 0, 'salmes')");
        Exec("insert into QRH_BASE_TRUBRICAS values (150, 'Externa por fórmula', 0, 0, 'salmes')");

        TComponent owner(nullptr);
        TInconsistencias_JOV lista;
        CalculaMesDemo(owner, lista, 202601, "BDCODCOL in (3, 7, 16, 19)", true);
        // Eliane's overtime of January, stored as the company keeps hour references (hh.mm).
        Exec("update or insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN, "
             "BDVALVIFN) values (1, 16, 202601, 7, 10.30, 241.73, 241.73) matching (BDCODEMP, BDCODCOL, BDREFFN, "
             "BDCODVER)");
        for (const int c : Colaboradores) {
            TPedidoRescisao p;
            p.empresa = 1;
            p.colaborador = c;
            p.motivo = 11;
            p.data = TDateTime::EncodeDate(2026, 2, 13);
            p.aviso = TAvisoRescisao::Indenizado;
            const TMotivoRescisao m = LeMotivoRescisao(11);
            RegistraRescisao(p, m, PreparaRescisao(p, m, false));
        }
        CalculaMesDemo(owner, lista, 202602, "BDCODCOL in (3, 7, 16, 19, 27)", true);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        // Two days of absence and the union fee in the termination month.
        Exec("update or insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN, "
             "BDVALVIFN) values (1, 16, 202602, 12, 2.0, 225.07, 225.07) matching (BDCODEMP, BDCODCOL, BDREFFN, "
             "BDCODVER)");
        Exec("update or insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN, "
             "BDVALVIFN) values (1, 16, 202602, 15, 0, 45.00, 45.00) matching (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER)");

        pasta = TestDatabase::ScratchPath("homolognet");
        exporta = TCalculo::Create<TExportaHomologNet>(&donoExporta);
        exporta->SetInconsistencia(&inconsistencias);
        exporta->SetExportaTodosSalarios(true);
        exporta->FDiretorio = pasta;
        for (const int c : Colaboradores) {
            exporta->ExportarColaborador(1, c);
            documentos[c].load_file(exporta->GetArquivoAtual().c_str());
            arquivos[c] = exporta->GetArquivoAtual();
        }
    }
    static void TearDownTestSuite() {
        delete exporta;
        delete db;
    }

    static constexpr int Colaboradores[] = {16, 27, 3, 7, 19};
    static inline TestDatabase *db = nullptr;
    static inline TComponent donoExporta{nullptr};
    static inline TInconsistencias_JOV inconsistencias;
    static inline TExportaHomologNet *exporta = nullptr;
    static inline std::string pasta;
    static inline std::map<int, pugi::xml_document> documentos;
    static inline std::map<int, std::string> arquivos;
};

TEST_F(HomologNetTest, TheDocumentCarriesTheTerminationAsStored) {
    const pugi::xml_document &d = documentos[16];
    ASSERT_TRUE(d.child("HomologNet")) << arquivos[16];
    EXPECT_EQ(arquivos[16], (fs::path(pasta) / "E000001" / "202602" / "HN000016.xml").string());
    const auto resc = ConexaoAtual()->Query("select BDDIASINDENIZADOS, BDDIASTRABALHADOS from QRH_EMP_TRESCISAO "
                                            "where BDCODEMP = 1 and BDCODCOL = 16");
    ASSERT_EQ(resc.rows.size(), 1u);
    // Lei 12.506/2011: 30 days and 3 per full year of service; 11/01/2016 to 13/02/2026 is 10 years: 60.
    EXPECT_EQ(resc.rows[0][0].AsInteger() + resc.rows[0][1].AsInteger(), 30 + 3 * 10);
    EXPECT_EQ(X(d, "/HomologNet/FormaCalculo/NRDuracaoAvisoPrevio"), "60");
    EXPECT_EQ(X(d, "/HomologNet/Contrato/DTAfastamento"), "20260213");
    EXPECT_EQ(X(d, "/HomologNet/Contrato/DTAdmissao"), "20160111");
    EXPECT_EQ(X(d, "/HomologNet/Contrato/TPCausaAfastamento"), "SJ2");
    EXPECT_EQ(X(d, "/HomologNet/Contrato/NRDependentesIR"), "1");
    // The employer: the CNPJ's digits, registration kind 1, the name escaped and read back as it is.
    EXPECT_EQ(X(d, "/HomologNet/Empregador/NRCnpjCei"), "12345678000195");
    EXPECT_EQ(X(d, "/HomologNet/Empregador/TPInscricao"), "1");
    EXPECT_EQ(X(d, "/HomologNet/Empregador/NORazaoSocial"), "Boa Vista & Cia <Metais> Ltda");
    EXPECT_EQ(X(d, "/HomologNet/Empregador/Endereco/NOMunicipio"), "São Paulo");
    EXPECT_EQ(X(d, "/HomologNet/Empregado/NOMae"), "Conceição Aparecida Batista");
    // Her work card is her CPF 100.126.704-48: seven digits and four, with the company's state.
    EXPECT_EQ(X(d, "/HomologNet/Empregado/CTPS/NRCtps"), "1001267");
    EXPECT_EQ(X(d, "/HomologNet/Empregado/CTPS/NRSerieCTPS"), "0448");
    EXPECT_EQ(X(d, "/HomologNet/Empregado/CTPS/SGUfCtps"), "SP");
    // Nothing is left under a temporary name.
    for (const auto &e : fs::recursive_directory_iterator(pasta))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST_F(HomologNetTest, TheParametersSentAreRecorded) {
    // The union plan's items the termination paid Eliane: vacation item 7 (12 months, no largest, kind 0:
    // the standard is kind 1, so by the plan, kind 0 + 1, 12 last months and as many largest), 13th-salary
    // items of the standard, notice item 25 (the 6 largest of 12: by the plan). Tiago has none: standard.
    struct Caso {
        int colaborador, aviso; // 30 + 3 per full year (Lei 12.506/2011)
        int cltFer, tipoFer, qtdFer, maiorFer, clt13, cltAv, qtdAv, maiorAv;
    };
    for (const Caso c : {Caso{16, 30 + 3 * 10, 2, 0 + 1, 12, 12, 1, 2, 12, 6}, Caso{27, 30, 1, 0, 0, 0, 1, 1, 0, 0}}) {
        SCOPED_TRACE(c.colaborador);
        std::unique_ptr<TQRHF_EMP_THOMOLOGNETMGR> hn(TQRHF_EMP_THOMOLOGNETMGR::CreateMgr(nullptr, false));
        hn->CarregaCol(1, c.colaborador);
        ASSERT_FALSE(hn->Eof());
        EXPECT_EQ(hn->GetAVISO(), c.aviso);
        EXPECT_EQ(hn->GetTIPINSC(), 1);
        EXPECT_EQ(hn->GetCNPJ(), "12.345.678/0001-95");
        EXPECT_EQ(hn->GetSEMANA(), 2); // the weekly rest is not indemnified
        EXPECT_EQ(hn->GetSABADO(), 2);
        EXPECT_EQ(hn->GetCLTFER(), c.cltFer);
        EXPECT_EQ(hn->GetTIPOFER(), c.tipoFer);
        EXPECT_EQ(hn->GetQTDFER(), c.qtdFer);
        EXPECT_EQ(hn->GetMAIORFER(), c.maiorFer);
        EXPECT_EQ(hn->GetCLT13(), c.clt13);
        EXPECT_EQ(hn->GetCLTAV(), c.cltAv);
        EXPECT_EQ(hn->GetQTDAV(), c.qtdAv);
        EXPECT_EQ(hn->GetMAIORAV(), c.maiorAv);
    }
    // Listed by company and termination month, each employee once.
    const auto lista = ConexaoAtual()->Query(TQRHF_EMP_THOMOLOGNETMGR::GetSqlCarregaColaboradores(1, 202602, ""));
    EXPECT_EQ(lista.rows.size(), std::size(Colaboradores));
    EXPECT_TRUE(
        ConexaoAtual()->Query(TQRHF_EMP_THOMOLOGNETMGR::GetSqlCarregaColaboradores(1, 202601, "")).rows.empty());
}

// The salary entries from 85 months before the termination or from the admission, by the pay type; the
// month's salary as rubric 1, an hourly worker's hours as rubric 5, none for special hourly rates.
TEST_F(HomologNetTest, SalariesGoBack85MonthsOrToTheAdmission) {
    struct Caso {
        int colaborador, primeiro, meses;
        const char *formacao, *fixo;
    };
    // 02/2026 less 85 months is 01/2019: 86 months; Tiago, admitted 12/01/2026, has two.
    for (const Caso c : {Caso{16, 201901, 86, "3", "2"}, Caso{27, 202601, 2, "3", "2"}, Caso{3, 201901, 86, "3", "1"},
                         Caso{7, 201901, 86, "3", "3"}}) {
        SCOPED_TRACE(c.colaborador);
        const auto s = Salarios(documentos[c.colaborador]);
        ASSERT_EQ(int(s.size()), c.meses);
        EXPECT_EQ(s.begin()->first, c.primeiro);
        EXPECT_EQ(s.rbegin()->first, 202602);
        const pugi::xpath_node primeiro = documentos[c.colaborador].select_node("//Salarios/Salario");
        EXPECT_EQ(X(primeiro.node(), "TPFormacaoSalario"), c.formacao);
        EXPECT_EQ(X(primeiro.node(), "TPSalarioFixo"), c.fixo);
    }
    // Eliane's salary: 3,200.00 until her raise of 5.5 % in force from 01/2026 (3,376.00).
    auto s = Salarios(documentos[16]);
    EXPECT_EQ(X(Rubrica(s[202512], 1), "VLRubrica"), "3200.00");
    EXPECT_EQ(X(Rubrica(s[202602], 1), "VLRubrica"),
              Arredonda(Currency::FromUnits(3200) * int64_t{1055} / int64_t{1000}, 2).ToString(2));
    // The hourly worker's hours of 01/2026: the contract's monthly hours / 30 x 31 days.
    const auto horas =
        ConexaoAtual()->Query("select BDHORASMESCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = 3");
    s = Salarios(documentos[3]);
    EXPECT_EQ(X(Rubrica(s[202601], 5), "QTRubrica"),
              Arredonda(horas.rows[0][0].AsCurrency() * int64_t{31} / int64_t{30}, 2).ToString(2));
    EXPECT_FALSE(Rubrica(Salarios(documentos[16])[202602], 5));
    // Special hourly rates: no salary entry at all.
    EXPECT_TRUE(documentos[19].select_nodes("//Salarios/Salario").empty());
    // The quantity of every rubric is 0 but the hours of rubric 5.
    for (const pugi::xpath_node &r : documentos[16].select_nodes("//Rubrica"))
        EXPECT_EQ(X(r.node(), "QTRubrica"), "0.00");
}

TEST_F(HomologNetTest, OvertimeGoesAsPercentageAndHoursNeverValue) {
    // 10h30 kept as hh.mm is 10.5 decimal hours; the 50 % of the item (CF art. 7 XVI).
    const pugi::xml_node he = Rubrica(Salarios(documentos[16])[202601], 4);
    ASSERT_TRUE(he);
    EXPECT_EQ(X(he, "PCRubrica"), "50.00");
    EXPECT_EQ(X(he, "QTHoras"), "10.50");
    EXPECT_EQ(X(he, "VLRubrica"), "0.00");
}

TEST_F(HomologNetTest, FormulaRubricsOfTheTerminationMonth) {
    // "salmes" of Eliane's February: 3,376.00; rubric 35 only for a daily worker; 1, 5 and 150 never by formula.
    const auto s = Salarios(documentos[16]);
    const auto &fev = s.at(202602);
    EXPECT_EQ(X(Rubrica(fev, 20), "VLRubrica"), "3376.00");
    EXPECT_FALSE(Rubrica(fev, 35));
    int salario = 0;
    for (const auto &r : fev)
        salario += r.child("CDRubrica").text().as_int() == 1;
    EXPECT_EQ(salario, 1); // the month's salary entry, not the formula
    EXPECT_TRUE(documentos[16].select_nodes("//Rubrica[CDRubrica='150']").empty());
    EXPECT_TRUE(Rubrica(Salarios(documentos[7]).at(202602), 35));
}

TEST_F(HomologNetTest, DiscountsAndTheIrDependantsDeduction) {
    const pugi::xml_document &d = documentos[16];
    // Two whole days of absence (class 0.007.0.0, mapped to no rubric) still count in the discounts.
    EXPECT_EQ(X(d, "//Descontos/QTFaltas"), "2.00");
    // One IR dependant in 02/2026: R$ 189,59 (Lei 13.149/2015, in force in 2026).
    EXPECT_EQ(X(d, "//Descontos/VLOutrasDeducoesIRRF"), "189.59");
    EXPECT_EQ(X(documentos[27], "//Descontos/VLOutrasDeducoesIRRF"), "0.00");
    // The union fee is an "other" discount of rubric 101, named among the codes.
    EXPECT_EQ(X(d, "//Outros/Outro[CDOutro='101']/VLOutro"), "45.00");
    EXPECT_EQ(X(d, "//Codigos/Codigo[CDCodigo='101']/TPCodigo"), "3");
    EXPECT_EQ(X(d, "//Codigos/Codigo[CDCodigo='101']/DSCodigo"), "Mensalidade sindical");
    // Another employee's document does not carry her discounts.
    EXPECT_TRUE(documentos[27].select_nodes("//Outros/Outro").empty());
}

TEST_F(HomologNetTest, UnionEntityFallbackAndLeaves) {
    // Eliane's union (2) has no union code: the fixed entity, digits only; Marcos's (1) has its own.
    EXPECT_EQ(X(documentos[16], "//Contrato/NRCnpjEslCees"), "37115367003500");
    EXPECT_EQ(X(documentos[16], "//Contrato/NRCodicoSindicalEslCees"), "999000000000003");
    EXPECT_EQ(X(documentos[3], "//Contrato/NRCnpjEslCees"), "46123456000110");
    EXPECT_EQ(X(documentos[3], "//Contrato/NRCodicoSindicalEslCees"), "000012345678901");
    // The leave of 2018 is before the 85 months; that of 2024 goes out and back (Z5 sent as Z7).
    std::vector<std::string> mov;
    for (const pugi::xpath_node &m : documentos[16].select_nodes("//Movimentacoes/Movimentacao"))
        mov.push_back(X(m.node(), "CDMovimentacao") + "|" + X(m.node(), "DTMovimentacao"));
    EXPECT_EQ(mov, (std::vector<std::string>{"Y|20240304", "Z7|20240309"}));
}

TEST_F(HomologNetTest, CompanyWarningsOncePerRunAndTheFolderSeparator) {
    int avisos = 0;
    for (const TInconsistencia &i : inconsistencias.Itens())
        avisos += i.Texto.find("fechamento do mês para fins de HE") != std::string::npos;
    EXPECT_EQ(avisos, 1) << TextosDaLista(inconsistencias);
    const std::string antes = exporta->FDiretorio;
    for (const std::string &p : {pasta, pasta + "/"}) {
        exporta->FDiretorio = p;
        EXPECT_EQ(exporta->GetArquivoDiretorioAtual(), (fs::path(pasta) / "E000001" / "202602").string());
    }
    exporta->FDiretorio = antes;
}

// The rows and listings of the recorded parameters.
TEST_F(HomologNetTest, TheParametersRowsAndListings) {
    struct Caso {
        int empresa, colaborador;
        size_t linhas; // company 0: every row; employee 0: every row of the company
    };
    for (const Caso c :
         {Caso{0, 0, std::size(Colaboradores)}, Caso{1, 0, std::size(Colaboradores)}, Caso{1, 16, 1}, Caso{2, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.empresa) + "/" + std::to_string(c.colaborador));
        std::unique_ptr<TQRHF_EMP_THOMOLOGNETMGR> hn(TQRHF_EMP_THOMOLOGNETMGR::CreateMgr(nullptr, false));
        hn->CarregaCol(c.empresa, c.colaborador);
        EXPECT_EQ(size_t(hn->RecordCount()), c.linhas);
    }
    // Without a company condition the employee condition is dropped: the company is listed all the same.
    const auto empresas =
        ConexaoAtual()->Query(TQRHF_EMP_THOMOLOGNETMGR::GetSqlCarregaEmpresas("", 202602, "hn.bdcodcol = 999"));
    ASSERT_EQ(empresas.rows.size(), 1u);
    EXPECT_EQ(empresas.rows[0][0].AsInteger(), 1);
    EXPECT_TRUE(
        ConexaoAtual()
            ->Query(TQRHF_EMP_THOMOLOGNETMGR::GetSqlCarregaEmpresas("hn.bdcodemp = 1", 202602, "hn.bdcodcol = 999"))
            .rows.empty());
    // One termination month for the company.
    const auto meses = ConexaoAtual()->Query(TQRHF_EMP_THOMOLOGNETMGR::GetSQlCarregaReferencia(1, 0, ""));
    ASSERT_EQ(meses.rows.size(), 1u);
    EXPECT_EQ(meses.rows[0][1].AsInteger(), 202602);
}

// A step that raises ends the employee's export with the failure, but a whole document already in the
// file is never replaced by the part gathered: the file and its parameters row stay as they were. Without
// one, the part gathered is saved marked incomplete (the reason on the root) with its parameters, and a
// later whole export takes its place.
TEST_F(HomologNetTest, AFailedExportNeverReplacesAWholeDocument) {
    const std::string saida = TestDatabase::ScratchPath("homolognet_falha");
    const auto exporta27 = [&](std::string &prDestino) {
        TComponent dono(nullptr);
        TInconsistencias_JOV lista;
        std::unique_ptr<TExportaHomologNet> hn(TCalculo::Create<TExportaHomologNet>(&dono));
        hn->SetInconsistencia(&lista);
        hn->SetExportaTodosSalarios(true);
        hn->FDiretorio = saida;
        std::string falha;
        try {
            hn->ExportarColaborador(1, 27);
        } catch (const std::exception &e) {
            falha = e.what();
        }
        prDestino = hn->FDestinoFalha;
        return falha;
    };
    const auto aviso = [] {
        return ConexaoAtual()
            ->Query("select BDAVISO from QRHF_EMP_THOMOLOGNET where BDCODEMP = 1 and BDCODCOL = 27")
            .rows.at(0)[0]
            .AsInteger();
    };
    const auto texto = [](const std::string &prArquivo) {
        std::ifstream f(prArquivo, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string arquivo = (fs::path(saida) / "E000001" / "202602" / "HN000027.xml").string();
    std::string destino;
    ASSERT_EQ(exporta27(destino), "");
    const std::string inteiro = texto(arquivo);
    ASSERT_TRUE(TTRCT::ArquivoCompleto(arquivo));

    // A rubric whose formula names nothing the calculation knows: the termination month's rubrics raise.
    struct Limpa {
        ~Limpa() { Exec("delete from QRH_BASE_TRUBRICAS where BDCODRUBRICA = 40"); }
    } limpa;
    Exec("insert into QRH_BASE_TRUBRICAS values (40, 'Fórmula com erro', 0, 0, 'nome_que_nao_existe_hn')");
    // A mark in the row shows whether the failed run wrote it.
    Exec("update QRHF_EMP_THOMOLOGNET set BDAVISO = -1 where BDCODEMP = 1 and BDCODCOL = 27");
    const std::string falha = exporta27(destino);
    EXPECT_NE(falha, "");
    EXPECT_NE(destino.find("foi mantido"), std::string::npos) << destino;
    EXPECT_EQ(texto(arquivo), inteiro);
    EXPECT_EQ(aviso(), -1);

    // No document before: the part gathered, marked with the reason, and its parameters (30 days of notice).
    fs::remove(arquivo);
    EXPECT_EQ(exporta27(destino), falha);
    EXPECT_NE(destino.find("incompleto"), std::string::npos) << destino;
    pugi::xml_document d;
    ASSERT_TRUE(d.load_file(arquivo.c_str()));
    EXPECT_EQ(std::string(d.child("HomologNet").attribute("incompleto").as_string()), falha);
    EXPECT_EQ(X(d, "/HomologNet/Contrato/DTAfastamento"), "20260213");
    EXPECT_FALSE(TTRCT::ArquivoCompleto(arquivo));
    EXPECT_EQ(aviso(), 30);

    // Once the rubric is mended, the whole document takes the incomplete one's place.
    Exec("update QRH_BASE_TRUBRICAS set BDFORMULA = 'salmes' where BDCODRUBRICA = 40");
    Exec("update QRHF_EMP_THOMOLOGNET set BDAVISO = -1 where BDCODEMP = 1 and BDCODCOL = 27");
    EXPECT_EQ(exporta27(destino), "");
    EXPECT_TRUE(TTRCT::ArquivoCompleto(arquivo));
    EXPECT_EQ(aviso(), 30);
    for (const auto &e : fs::recursive_directory_iterator(saida))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// The classifications of the discount totals match by levels.
TEST(HomologNetClassificacao, PrefixesMatchWholeLevels) {
    struct Caso {
        const char *classificacao;
        bool faltas;
    };
    for (const Caso c :
         {Caso{"0.007.0.0", true}, Caso{"0.007.2.2.001", true}, Caso{"0.007.20", false}, Caso{"0.007.1.0", false}}) {
        SCOPED_TRACE(c.classificacao);
        EXPECT_EQ(InClassificaVerba(c.classificacao, {"0.007.0.0", "0.007.2.0", "0.007.3.0", "0.007.2.2"}), c.faltas);
    }
}

} // namespace
} // namespace folha::test
