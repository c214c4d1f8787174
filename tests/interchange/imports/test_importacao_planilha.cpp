// The launch spreadsheet import: its number reading and closing periods (tables of cases), an .xlsx
// workbook read end to end, and imports on the demo database of spreadsheets written as lines (the own
// layout with extra columns and a gap, every routing target, the Omie layout), written by the review's
// single transaction and read back.
#include "interchange/imports/uImportacaoPlanilhaLancamentoXLSDBMgr.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovbase/uConversaoXLSXtoCSV.h"
#include "platform/jovcomp/uDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace folha::test {
namespace {

TEST(TrataNumeroPlanilha, PontosEVirgulasDosDoisCostumes) {
    const struct {
        const char *Texto;
        const char *Valor;
    } casos[] = {{"1.234,56", "1234.56"}, {"1,234.56", "1234.56"}, {"1.5", "1.50"},      {"1.234", "1.234"},
                 {" 12,50 ", "12.50"},    {"1 234,56", "1234.56"}, {"-50,00", "-50.00"}, {"0", "0.00"}};
    for (const auto &c : casos)
        EXPECT_EQ(TImportacaoPlanilhaLancamentoXLSDBMgr::TrataNumero(c.Texto).ToString(
                      c.Valor == std::string("1.234") ? 3 : 2),
                  c.Valor)
            << c.Texto;
    EXPECT_THROW(TImportacaoPlanilhaLancamentoXLSDBMgr::TrataNumero("abc"), EConvertError);
    EXPECT_THROW(TImportacaoPlanilhaLancamentoXLSDBMgr::TrataNumero(""), EConvertError);
}

TEST(PeriodoFechamento, DiaDeFechamentoDaEmpresa) {
    const struct {
        int Dia, Ref;
        const char *Inicio, *Fim;
    } casos[] = {
        {20, 202403, "21/02/2024", "20/03/2024"}, {25, 202401, "26/12/2023", "25/01/2024"},
        {29, 202302, "30/01/2023", "28/02/2023"}, {29, 202402, "30/01/2024", "29/02/2024"},
        {0, 202402, "01/02/2024", "29/02/2024"},  {31, 202404, "01/04/2024", "30/04/2024"},
        {30, 202402, "01/02/2024", "29/02/2024"}, {29, 202303, "01/03/2023", "29/03/2023"}, // 29/02/2023 missing
    };
    for (const auto &c : casos) {
        TDateTime ini, fim;
        TImportacaoPlanilhaLancamentoXLSDBMgr::MontaPeriodoFechamento(c.Dia, c.Ref, ini, fim);
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy", ini), c.Inicio) << c.Dia << " " << c.Ref;
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy", fim), c.Fim) << c.Dia << " " << c.Ref;
    }
}

void Parte(zip_t *z, const char *nome, const std::string &texto) {
    char *copia = static_cast<char *>(malloc(texto.size()));
    std::copy(texto.begin(), texto.end(), copia);
    zip_source_t *s = zip_source_buffer(z, copia, texto.size(), 1);
    ASSERT_GE(zip_file_add(z, nome, s, ZIP_FL_ENC_UTF_8), 0);
}

//! A workbook of two sheets whose parts are named in the reverse of the workbook's order.
std::string EscrevePasta(const std::string &prCaminho) {
    int erro = 0;
    zip_t *z = zip_open(prCaminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    EXPECT_NE(z, nullptr);
    Parte(
        z, "xl/workbook.xml",
        R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
        R"(<sheet name="Março" sheetId="1" r:id="rId2"/><sheet name="Abril" sheetId="2" r:id="rId1"/></sheets></workbook>)");
    Parte(z, "xl/_rels/workbook.xml.rels",
          R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/>)"
          R"(<Relationship Id="rId2" Target="/xl/worksheets/sheet2.xml"/></Relationships>)");
    Parte(
        z, "xl/sharedStrings.xml",
        R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<si><t>Competência: 03/2024</t></si><si><r><t>Ana</t></r><r><t> Souza</t></r></si><si><t>a;b</t></si></sst>)");
    Parte(
        z, "xl/worksheets/sheet2.xml",
        R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"
        R"(<row r="3"><c r="A3"><v>1</v></c><c r="B3" t="s"><v>1</v></c><c r="D3"><v>45356</v></c></row>)"
        R"(</sheetData></worksheet>)");
    Parte(
        z, "xl/worksheets/sheet1.xml",
        R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="1"><c r="B1" t="inlineStr"><is><t>Abril</t></is></c><c r="C1" t="s"><v>2</v></c></row>)"
        R"(</sheetData></worksheet>)");
    EXPECT_EQ(zip_close(z), 0);
    return prCaminho;
}

TEST(ConversaoXLSX, AbasNaOrdemDaPastaLinhasECelulasNosSeusLugares) {
    const std::string arquivo = EscrevePasta(TestDatabase::ScratchPath("pasta.xlsx"));
    TConversaoXLSXtoCSV conv;
    conv.FMarcaFinalSheet = true;
    conv.LoadFromXLSX(arquivo);
    EXPECT_EQ(conv.QtdSheets(), 2);
    // The empty row 2 keeps its line; C3 is empty; a date cell is its day serial (45356 = 05/03/2024);
    // a ";" inside a cell travels as ",".
    const std::vector<std::string> esperado{"Competência: 03/2024;", ";",     "1;Ana Souza;;45356;", "FINAL;",
                                            ";Abril;a,b;",           "FINAL;"};
    EXPECT_EQ(conv.Linhas(), esperado);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", TDateTime(45356.0)), "05/03/2024");
    const std::string texto = TestDatabase::ScratchPath("texto.xlsx");
    std::ofstream(texto) << "não é zip";
    EXPECT_THROW(conv.LoadFromXLSX(texto), EDadosInvalidos);
}

TEST(ConversaoXLSX, CsvDoEscritorioSemAspasNemMarca) {
    const std::vector<std::string> r = CorrigeCVSLibreOffice({"\xEF\xBB\xBF"
                                                              "1;\"Silva; Ana\";\"10,50\"\r",
                                                              "2;\"O \"\"Chefe\"\"\";3"});
    EXPECT_EQ(r, (std::vector<std::string>{"1;Silva, Ana;10,50", "2;O \"Chefe\";3"}));
}

// --- imports on the demo database ------------------------------------------------------------------------

class ImportacaoPlanilhaDemo : public DemoDatabaseTest {
protected:
    ImportacaoPlanilhaDemo() {
        // Items of the routes the demo lacks: two time-bank credits, an advance of the other mode, a
        // profit-sharing one-off item, an inactive item; the plan of the spreadsheet's columns.
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (900, 'Crédito BH', '0.855.0.0.01')");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (901, 'Crédito BH 2', "
             "'0.855.0.0.02')");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (902, 'Débito BH', '0.855.0.1.01')");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (910, 'Adiant. IR lanç.', "
             "'2.002.1.1.01')");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (911, 'Adiant. lanç.', "
             "'2.001.1.1.01')");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (920, 'PLR', '1.001.0.0.01')");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDINATIVAVER) values (930, 'Antiga', "
             "'0.001.9.0', 'TRUE')");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (940, 'Prêmio', '0.001.3.0.01')");
        Exec("delete from QRH_BASE_TPLANOLPLALANC");
        Exec("insert into QRH_BASE_TPLANOLPLALANC values (1, 'Planilha')");
    }
    void Plano(std::initializer_list<int> prVerbas) {
        int ordem = 0;
        for (int v : prVerbas)
            Exec("insert into QRH_BASE_TPLANOLPLALANC_ITEM values (1, " + std::to_string(++ordem) + ", " +
                 std::to_string(v) + ")");
    }
    //! Imports the lines (written to a .csv); the review's write sets stay in the manager.
    std::unique_ptr<TImportacaoPlanilhaLancamentoXLSDBMgr> Importa(const std::vector<std::string> &prLinhas,
                                                                   bool prOmie = false, bool prSubstituir = false) {
        const std::string arquivo = TestDatabase::ScratchPath("planilha.csv");
        {
            std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
            for (const std::string &l : prLinhas)
                f << l << "\r\n";
        }
        auto m = std::make_unique<TImportacaoPlanilhaLancamentoXLSDBMgr>();
        m->Inicializa();
        m->SetArquivo(arquivo);
        m->FImpOmie = prOmie;
        m->FSubstituir = prSubstituir;
        const DialogsGuard guarda(dialogos);
        m->Execute();
        return m;
    }
    //! The first two lines of the own layout, with the export registered for company 1 and the month.
    std::vector<std::string> Cabecalho(int prRef, int prExtras = 0) {
        const int codigo = TExpPlanLancamentoMGR::RegistraExportacao(1, 1, prRef, 1, prExtras, "x.csv");
        return {"1 - Metalúrgica Boa Vista Ltda;Leiaute nº: " + std::to_string(codigo) +
                    ";Colunas adicionais: " + std::to_string(prExtras) + ";",
                "Competência: " + StrZero(prRef % 100, 2) + "/" + std::to_string(prRef / 100) + ";"};
    }
    static std::vector<std::string> Textos(TImportacaoPlanilhaLancamentoXLSDBMgr &m) {
        std::vector<std::string> r;
        for (const TInconsistencia &i : m.Inconsistencias().Itens())
            r.push_back(i.Texto);
        return r;
    }
    TRecordingDialogs dialogos;
};

TEST_F(ImportacaoPlanilhaDemo, ColunasAdicionaisEIntervaloPulados) {
    Plano({7, 6, 10});
    std::vector<std::string> l = Cabecalho(202602, 2);
    // Two extra columns and an empty title after them: three cells skipped in every row; a gap between
    // the items 6 and 10 whose cell is skipped too.
    l.push_back("Código;Nome;Setor;Cargo;;7 - H.E. 50%;6 - Comissões;;10 - Adic. noturno;");
    l.push_back("1;Ana;Produção;Operadora;999;10,30;100,00;888;5;");
    l.push_back("2;Carlos;Produção;Operador;999;;1.234,56;888;12");
    l.push_back("TOTAL DE COLABORADORES: 2;");
    l.push_back("3;Marcos;x;y;;1;1;;1;"); // after the totals: never read
    auto m = Importa(l);
    ASSERT_EQ(m->FMensagem, "");
    EXPECT_EQ(LinhasDe(*m->FDAOPlanLanc, {"BDCODCOL", "BDCODVER", "BDREFLANC", "BDVALLANC", "BDCODTIPO"}),
              (std::vector<std::string>{"1|6|0|100|204", "1|7|10.3|0|204", "1|10|5|0|204", "2|6|0|1234.56|204",
                                        "2|10|12|0|204"}));
    // The review's single transaction writes them; read back from the database.
    ASSERT_EQ(m->Grava(), "");
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCODVER, BDDATALANC, BDREFLANC, BDVALLANC from QRHF_EMP_TPLANLANC where "
                       "BDCOMPLANC = 202602 and BDCODTIPO = 204 order by BDCODCOL, BDCODVER"),
              (std::vector<std::string>{"1|6|01/02/2026|0|100", "1|7|01/02/2026|10.3|0", "1|10|01/02/2026|5|0",
                                        "2|6|01/02/2026|0|1234.56", "2|10|01/02/2026|12|0"}));
}

TEST_F(ImportacaoPlanilhaDemo, CadaClasseNoSeuDestino) {
    Plano({900, 901, 902, 910, 920, 12, 930, 7});
    Exec("update QRHF_BASE_TEMPCALC set BDPAGEMP = 1, BDFECHAMESEMP = 20 where BDCODEMP = 1");
    std::vector<std::string> l = Cabecalho(202603);
    l.push_back("Código;Nome;Data folha avulsa;900;901;902;910;920;12;930;7;");
    // Time bank 2 + 3 credited and 1,5 debited; an advance of mode 1 on the 2.002.1.1 item goes on the
    // 2.001.1.1 item, dated the 15th; profit sharing on the one-off sheet on its date (eight digits in a
    // text file); absences within the closing period 21/02 to 20/03, one outside; the inactive item.
    l.push_back("1;Ana;10032026;2;3;1,5;500,00;1.000,00;21/02/2024 21/02/2026 20/03/2026 21/03/2026;7;0;");
    l.push_back("2;Carlos;;;;;;;;;-4;");
    l.push_back("1;Ana de novo;;;;;;;;;2,00;"); // the same employee again: the second replaces the first
    l.push_back("Total de colaboradores: 2;");
    auto m = Importa(l);
    ASSERT_EQ(m->FMensagem, "");
    EXPECT_EQ(LinhasDe(*m->FDAOBancoHoras, {"BDCODCOL", "BDREFERENCIA", "BDCREDITO", "BDDEBITO"}),
              (std::vector<std::string>{"1|202603|5|1.5"}));
    EXPECT_EQ(LinhasDe(*m->FDAOPlanLancAdSal, {"BDCODCOL", "BDCODVER", "BDDATALANC", "BDVALLANC", "BDORIGEMLANC"}),
              (std::vector<std::string>{"1|911|15/03/2026|500|8"}));
    EXPECT_EQ(LinhasDe(*m->FDAOPlanLancFA, {"BDCODCOL", "BDCODVER", "BDDATALANCFA", "BDCODTCA", "BDVALVFA"}),
              (std::vector<std::string>{
                  "1|920|10/03/2026|" +
                  LinhasDe("select first 1 BDCODTCA from QRH_BASE_TTIPOCALCAVUL where BDCODCTP = 7")[0] + "|1000"}));
    EXPECT_EQ(LinhasDe(*m->FDAOFaltas, {"BDCODCOL", "BDREFFAL"}), (std::vector<std::string>{"1|202603"}));
    EXPECT_EQ(LinhasDe(*m->FDAOFaltasItens, {"BDCODCOL", "BDDATAFAL", "BDTIPOFAL"}),
              (std::vector<std::string>{"1|21/02/2026|1", "1|20/03/2026|1"}));
    EXPECT_EQ(LinhasDe(*m->FDAOPlanLanc, {"BDCODCOL", "BDCODVER", "BDREFLANC"}), (std::vector<std::string>{"1|7|2"}));
    const std::vector<std::string> t = Textos(*m);
    for (const char *d : {"21/02/2024", "21/03/2026"})
        EXPECT_NE(std::find(t.begin(), t.end(),
                            std::string("Erro ao importar falta: A data da falta informada (") + d +
                                ") não corresponde ao mês de referência da planilha (03/2026). Empresa: 1, "
                                "Colaborador: 1"),
                  t.end())
            << d;
    EXPECT_NE(std::find(t.begin(), t.end(), "A verba 930 não foi importada porque está inativa."), t.end());
    ASSERT_EQ(m->Grava(), "");
    EXPECT_EQ(LinhasDe("select count(*) from QRH_EMP_TFALTAS_ITENS where BDREFFAL = 202603 and BDCODTIPO = 204"),
              (std::vector<std::string>{"2"}));
    EXPECT_EQ(LinhasDe("select BDCREDITO, BDDEBITO from QRHF_EMP_TLANBANCOHORAS where BDCODCOL = 1 and BDREFERENCIA = "
                       "202603"),
              (std::vector<std::string>{"5|1.5"}));
}

TEST_F(ImportacaoPlanilhaDemo, CabecalhosRecusados) {
    Plano({7});
    const std::string verifique = "Verifique se essa planilha foi gerada pelo #SISTEMA# (^Integrações/^Exportação da "
                                  "planilha de lançamentos ^XLS):\r";
    const struct {
        std::vector<std::string> Linhas;
        std::string Mensagem;
    } casos[] = {
        {{"1 - Empresa;", "Competência: 02/2026;", "Código;Nome;7;", "1;Ana;1;", "Total;"},
         verifique + "^Código do leiaute não informado!"},
        {{"Empresa;Leiaute nº: 1;", "Competência: 02/2026;", "Código;Nome;7;", "1;Ana;1;", "Total;"},
         verifique + "^Competência e/ou empresa inválido(s)!"},
        {{"1 - Empresa;Leiaute nº: 1;", "Competência: xx/2026;", "Código;Nome;7;", "1;Ana;1;", "Total;"},
         verifique + "^Competência e/ou empresa inválido(s)!"},
        {{"1 - Empresa;Leiaute nº: 999;", "Competência: 02/2026;", "Código;Nome;7;", "1;Ana;1;", "Total;"},
         "É necessário fazer uma exportação da planilha excel para só depois importá-la!"},
        {{"1 - Empresa;Leiaute nº: 1;", "Competência: 02/2026;", "Código;Nome;7;"}, ""},
    };
    for (const auto &c : casos) {
        auto m = Importa(c.Linhas);
        EXPECT_EQ(m->FMensagem, c.Mensagem) << c.Linhas[0];
        EXPECT_TRUE(m->FListaDAO.empty());
    }
    // Nothing gathered and no error.
    std::vector<std::string> l = Cabecalho(202602);
    l.insert(l.end(), {"Código;Nome;7 - H.E.;", "1;Ana;;", "Total de colaboradores: 1;"});
    EXPECT_EQ(Importa(l)->FMensagem, "Não há dados a serem importados!");
}

TEST_F(ImportacaoPlanilhaDemo, JaGravadoSoSeSubstituido) {
    Plano({7});
    std::vector<std::string> l = Cabecalho(202602);
    l.insert(l.end(), {"Código;Nome;7;", "1;Ana;4,00;", "Total de colaboradores: 1;"});
    ASSERT_EQ(Importa(l)->Grava(), "");
    l[3] = "1;Ana;6,00;";
    auto semSubstituir = Importa(l);
    EXPECT_EQ(semSubstituir->FMensagem, "Não há dados a serem importados!");
    ASSERT_EQ(Importa(l, false, true)->Grava(), "");
    // Replaced in place: one launch, of the same number.
    EXPECT_EQ(
        LinhasDe("select count(*), max(BDREFLANC) from QRHF_EMP_TPLANLANC where BDCODCOL = 1 and BDCODVER = 7 and "
                 "BDCOMPLANC = 202602"),
        (std::vector<std::string>{"1|6"}));
}

//! A workbook of inline-string cells, one sheet per list of lines (cells separated by ";").
std::string PastaDeLinhas(const std::string &prCaminho, const std::vector<std::vector<std::string>> &prAbas) {
    int erro = 0;
    zip_t *z = zip_open(prCaminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    std::string sheets, rels;
    for (size_t a = 0; a < prAbas.size(); ++a) {
        const std::string n = std::to_string(a + 1);
        sheets += "<sheet name=\"A" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        std::string dados;
        for (size_t r = 0; r < prAbas[a].size(); ++r) {
            dados += "<row r=\"" + std::to_string(r + 1) + "\">";
            const std::vector<std::string> c = SplitString(prAbas[a][r], ';');
            for (size_t k = 0; k < c.size(); ++k)
                if (!c[k].empty())
                    dados += "<c r=\"" + std::string(1, char('A' + k)) + std::to_string(r + 1) +
                             "\" t=\"inlineStr\"><is><t>" + c[k] + "</t></is></c>";
            dados += "</row>";
        }
        Parte(z, ("xl/worksheets/sheet" + n + ".xml").c_str(),
              "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + dados +
                  "</sheetData></worksheet>");
    }
    Parte(z, "xl/workbook.xml",
          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
              sheets + "</sheets></workbook>");
    Parte(z, "xl/_rels/workbook.xml.rels",
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + rels +
              "</Relationships>");
    EXPECT_EQ(zip_close(z), 0);
    return prCaminho;
}

TEST_F(ImportacaoPlanilhaDemo, OmieSomaChavesRepetidasEAbasDeOutraEmpresaRecusadas) {
    const std::vector<std::string> umaAba{
        ";",          "1;202602;940;",   "Código;Nome;Valor;", "1;Ana;100", "1;Ana;R$ 50,00",
        "2;Carlos;0", "3;Marcos;-10,00", "99;Ninguém;5"};
    auto m = Importa(umaAba, true);
    // Zero and negative values are written; an unknown employee is an error, and an error empties the
    // normal sheet.
    EXPECT_EQ(Textos(*m),
              (std::vector<std::string>{"Código do colaborador não cadastrado. Empresa: 1, aba nº: 1, linha nº: 8"}));
    EXPECT_TRUE(m->FDAOPlanLanc->IsEmpty());
    EXPECT_EQ(m->FMensagem, "Arquivo com incosistências, verifique e tente realizar a importação novamente.");
    const std::vector<std::string> certa(umaAba.begin(), umaAba.end() - 1);
    m = Importa(certa, true);
    EXPECT_EQ(LinhasDe(*m->FDAOPlanLanc, {"BDCODCOL", "BDCODVER", "BDVALLANC"}),
              (std::vector<std::string>{"1|940|150", "2|940|0", "3|940|-10"}));
    // A workbook: each sheet closed by the converter's "FINAL;"; a second sheet of another company.
    auto omie = [&](const std::vector<std::vector<std::string>> &prAbas) {
        auto mgr = std::make_unique<TImportacaoPlanilhaLancamentoXLSDBMgr>();
        mgr->Inicializa();
        mgr->SetArquivo(PastaDeLinhas(TestDatabase::ScratchPath("omie.xlsx"), prAbas));
        mgr->FImpOmie = true;
        const DialogsGuard guarda(dialogos);
        mgr->Execute();
        return mgr;
    };
    m = omie({certa, {";", "1;202602;940;", "Código;Nome;Valor;", "1;Ana;25"}});
    EXPECT_EQ(Textos(*m), std::vector<std::string>{});
    EXPECT_EQ(LinhasDe(*m->FDAOPlanLanc, {"BDCODCOL", "BDCODVER", "BDVALLANC"}),
              (std::vector<std::string>{"1|940|175", "2|940|0", "3|940|-10"}));
    m = omie({certa, {";", "2;202602;940;", "Código;Nome;Valor;", "1;Ana;10"}});
    EXPECT_EQ(Textos(*m), (std::vector<std::string>{
                              "Código da empresa é diferente do código da empresa na primeira aba. Aba nº: 2"}));
    EXPECT_TRUE(m->FDAOPlanLanc->IsEmpty());
    // Header items outside classes 0 and 1, and a title item.
    m = Importa({";", "1;202602;120;", "Código;Nome;Valor;", "1;Ana;100"}, true);
    EXPECT_EQ(Textos(*m), (std::vector<std::string>{"A verba 120, não pertence à classificação \"0 - Folha Normal\" "
                                                    "ou \"1 - Folha Avulsa\"."}));
    m = Importa({";", "1;202602;6;", "Código;Nome;Valor;", "1;Ana;100"}, true);
    EXPECT_EQ(Textos(*m), (std::vector<std::string>{"A verba 6, não pode ser verba título."}));
}

namespace fs = std::filesystem;

// A spreadsheet another program holds open is not read: the user is told to close it; once closed it imports.
TEST_F(ImportacaoPlanilhaDemo, ArquivoAbertoPorOutroPrograma) {
    Plano({7});
    std::vector<std::string> l = Cabecalho(202602);
    l.push_back("Código;Nome;7;");
    l.push_back("1;Ana;2,00;");
    l.push_back("Total de colaboradores: 1;");
    const fs::path pasta = TestDatabase::ScratchPath("abertas");
    fs::create_directories(pasta);
    const fs::path csv = pasta / "lanc.csv", xlsx = pasta / "lanc.xlsx";
    {
        std::ofstream f(csv, std::ios::binary);
        for (const std::string &x : l)
            f << x << "\r\n";
    }
    std::ofstream(xlsx) << "x";
    const auto importa = [&](const fs::path &prArquivo) {
        TImportacaoPlanilhaLancamentoXLSDBMgr m;
        m.Inicializa();
        m.SetArquivo(prArquivo.string());
        const DialogsGuard guarda(dialogos);
        m.Execute();
        return std::make_pair(m.FMensagem, m.FCelulas);
    };
    // A lock of another process on the file itself (flock and fcntl), and the lock files of two office suites.
    {
        const int fd = open(csv.c_str(), O_RDONLY);
        ASSERT_EQ(flock(fd, LOCK_EX), 0);
        EXPECT_EQ(importa(csv).first, MSG_ARQUIVO_EM_USO);
        close(fd);
    }
    if (const pid_t filho = fork(); filho == 0) {
        const int fd = open(csv.c_str(), O_RDWR);
        struct flock trava {};
        trava.l_type = F_WRLCK;
        trava.l_whence = SEEK_SET;
        fcntl(fd, F_SETLK, &trava);
        sleep(5);
        _exit(0);
    } else {
        usleep(300000);
        EXPECT_EQ(importa(csv).first, MSG_ARQUIVO_EM_USO);
        kill(filho, SIGKILL);
        waitpid(filho, nullptr, 0);
    }
    for (const auto &[arquivo, trava] : std::vector<std::pair<fs::path, std::string>>{
             {csv, ".~lock.lanc.csv#"}, {xlsx, "~$lanc.xlsx"}, {csv, "~$nc.csv"}}) {
        std::ofstream(pasta / trava) << "";
        EXPECT_EQ(importa(arquivo).first, MSG_ARQUIVO_EM_USO) << trava;
        fs::remove(pasta / trava);
    }
    const auto [mensagem, celulas] = importa(csv);
    EXPECT_EQ(mensagem, "");
    EXPECT_EQ(celulas, 1);
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

TEST_F(ImportacaoPlanilhaDemo, SuprimedHorasValoresEColunasIgnoradas) {
    // Pay items 3218 (hours) and 1020 (value, 1020) of the accepted list; 999 is not in it.
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (3218, 'Horas', '0.006.0.0.01')");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOREFVER) values (3218, 201901, 1)");
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (1020, 'Prêmio', '0.001.3.0.02')");
    const std::vector<std::string> l{
        ";1;;;;;02/2026;",
        ";",
        ";",
        ";;;;;;3218;1020;999;-;",
        ";",
        ";1;Ana;;;;08:30;1.234,56;5;7;",
        ";2;Carlos;;;;7:05;SIM;5;7;",
        ";3;Marcos;;;;-;12.5;;;",
        ";;Total;;;;1;1;1;1;",
        ";4;depois do total;;;;1;1;1;1;",
    };
    const std::string arquivo = TestDatabase::ScratchPath("suprimed.csv");
    {
        std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
        for (const std::string &x : l)
            f << x << "\n";
    }
    TImportacaoPlanilhaLancamentoXLSDBMgr m;
    m.Inicializa();
    m.SetArquivo(arquivo);
    m.FImpSuprimed = true;
    {
        const DialogsGuard guarda(dialogos);
        m.Execute();
    }
    EXPECT_EQ(Textos(m), std::vector<std::string>{});
    // "08:30" is 8.30 and "7:05" 7.05 (not converted); points are removed before reading: "12.5" is 125.
    EXPECT_EQ(LinhasDe(*m.FDAOPlanLanc, {"BDCODCOL", "BDCODVER", "BDREFLANC", "BDVALLANC"}),
              (std::vector<std::string>{"1|1020|0|1234.56", "1|3218|8.3|0", "2|3218|7.05|0", "3|1020|0|125"}));
    const std::string pasta = TestDatabase::ScratchPath("suprimed.xlsx");
    std::ofstream(pasta) << "x";
    m.SetArquivo(pasta);
    {
        const DialogsGuard guarda(dialogos);
        m.Execute();
    }
    EXPECT_EQ(m.FMensagem,
              "Para realizar a importação do layout Suprimed é preciso salvar o arquivo com o formato .CSV");
}

} // namespace
} // namespace folha::test
