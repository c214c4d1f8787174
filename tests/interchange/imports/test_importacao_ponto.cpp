// The time-clock import on real databases: the conversion of layout files into native time-card lines,
// the validation and routing of each line, the launch targets (sums, hours, admission, periods), the write
// of the review in one transaction and a real import calculated by the normal payroll.
#include "../../payroll/JaneiroDemoTeste.h"
#include "engine/uMedias.h"
#include "interchange/imports/uArquivo.h"
#include "interchange/imports/uImportacaoCartaoPontoConvenioDBMgr.h"
#include "interchange/imports/uQRHF_BASE_TCONF_IMPCPDBMGR.h"
#include "payroll/other/advance/uQRHF_EMP_TPLANLANC_ADSALDBMGR.h"
#include "payroll/other/oneoff/uQRHF_EMP_TPLANLANC_FADBMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/ombrel/uFaltasItensMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace folha::test::importacao_ponto {
namespace {

//! A native time-card line: company, employee, pay item, reference and value in hundredths, launch date
//! DDMMYY, absence date DD/MM/YY, the advance flag and the one-off kind; "***" at 86-88 marks it native.
std::string Nativa(int emp, int col, int ver, long long ref, long long val, const std::string &lanc,
                   const std::string &falta = "", bool adsal = false, int tipoFA = 0) {
    char b[200];
    std::snprintf(b, sizeof b, "%04d%06d%04d%05lld%015lld", emp, col, ver, ref, val);
    std::string s = b;
    s += (lanc + "      ").substr(0, 6) + (falta + "        ").substr(0, 8) + std::string(21, ' ');
    s += tipoFA ? StrZero(tipoFA, 6) : std::string(6, ' ');
    s += std::string(" ") + (adsal ? "01" : "  ") + " " + "  " + " " + "  " + " ***      " + "$ ***";
    return s;
}

std::vector<std::string> Textos(const TInconsistencias_JOV &prLista) {
    std::vector<std::string> r;
    for (const TInconsistencia &i : prLista.Itens())
        r.push_back(i.Texto);
    return r;
}

// --- conversion -------------------------------------------------------------------------------------------

TEST(ConversaoPonto, NativeLinesKeepTheirColumns) {
    struct Caso {
        long long empresa, verba, referencia;
        std::string falta, inicio, fimEmpresa, fimVerba, ref1519, excedente;
    };
    // company | pay item | reference (hundredths) | absence -> columns 1-4, 83-84, 80-81, 15-19, 85-94
    const Caso casos[] = {
        {12, 7, 800, "", "0012", "  ", "  ", "00800", "          "},
        {123456, 7, 800, "", "1234", "56", "  ", "00800", "          "},
        {1, 123456, 800, "", "0001", "  ", "56", "00800", "          "},
        // A reference beyond 5 digits moves its leading digits to 85-94.
        {1, 7, 1234567, "", "0001", "  ", "  ", "34567", "12        "},
        // An absence is always one hour and no value, whatever the file held.
        {1, 12, 800, "120226", "0001", "  ", "  ", "00100", "          "},
    };
    for (const Caso &c : casos) {
        TArquivo::TLinhaLida l;
        l.Empresa = c.empresa;
        l.Colaborador = 5;
        l.Verba = c.verba;
        l.Referencia = c.referencia;
        l.Valor = 1500;
        l.DataLancamento = "100226";
        l.DataFalta = c.falta;
        const std::string s = TArquivo::LinhaNativa(l, "02/2026");
        SCOPED_TRACE(s);
        ASSERT_EQ(s.size(), 99u);
        EXPECT_EQ(s.substr(0, 4), c.inicio);
        EXPECT_EQ(s.substr(82, 2), c.fimEmpresa);
        EXPECT_EQ(s.substr(79, 2), c.fimVerba);
        EXPECT_EQ(s.substr(14, 5), c.ref1519);
        EXPECT_EQ(s.substr(84, 10), c.excedente);
        EXPECT_EQ(s.substr(19, 15), c.falta.empty() ? "000000000001500" : std::string(15, '0'));
        EXPECT_EQ(s.substr(40, 8), c.falta.empty() ? std::string(8, ' ') : "12/02/26");
        EXPECT_NE(s.substr(85, 3), "***");
        EXPECT_EQ(s.substr(94), "$ ***");
    }
    // Launch dates: 6 characters as they stand, 8 give DDMMYY, none the 1st of the competence.
    TArquivo::TLinhaLida l;
    l.DataLancamento = "10022026";
    EXPECT_EQ(TArquivo::LinhaNativa(l, "02/2026").substr(34, 6), "100226");
    l.DataLancamento = "";
    EXPECT_EQ(TArquivo::LinhaNativa(l, "02/2026").substr(34, 6), "010226");
    EXPECT_EQ(TArquivo::LinhaNativa(l, "").substr(34, 6), "      ");
}

class LeiauteTest : public DatabaseTest {
protected:
    void Leiaute(const std::string &prColunas, const std::string &prValores) {
        Exec("insert into QRHF_BASE_TCONF_IMPCP (BDCODFICP, BDDESCFICP, " + prColunas + ") values (1, 'Relógio', " +
             prValores + ")");
    }
    std::vector<std::string> Converte(const std::vector<std::string> &prLinhas, const std::string &prComp = "02/2026",
                                      int prEmpresaEdit = 0) {
        TComponent dono;
        TArquivo a(&dono);
        a.FArq = &prLinhas;
        a.SetFormatoImp(1);
        EXPECT_FALSE(a.GetVerificaArquivo());
        TEdit_Codigo_Search_JOV edit;
        if (prEmpresaEdit)
            edit.SetSelecao({prEmpresaEdit});
        return a.GetArquivoConversao(&edit, prComp);
    }
};

TEST_F(LeiauteTest, AnUnknownLayoutReadsEmptyAndFlagsThatAreNotTrueReadFalse) {
    std::unique_ptr<TQRHF_BASE_TCONF_IMPCPMGR> m(TQRHF_BASE_TCONF_IMPCPMGR::CreateMgr(nullptr, false));
    m->Select_Edit(7);
    EXPECT_EQ(m->RecordCount(), 0);
    EXPECT_EQ(m->GetDESCFICP(), "");
    EXPECT_EQ(m->GetCOLINIVERBA(), 0);
    EXPECT_FALSE(m->GetUTISEP_Bool());
    Leiaute("BDUTISEP, BDUTICABEMP, BDUTICABCOL", "'T', '', 'true'");
    TComponent dono;
    TArquivo a(&dono);
    a.SetFormatoImp(1);
    EXPECT_FALSE(a.FUtilizaSeparadores);
    EXPECT_FALSE(a.FUtilizaCabecalhoEmpresa);
    EXPECT_TRUE(a.FUtilizaCabecalhoColaborador); // the text is compared in any case
}

TEST_F(LeiauteTest, AFileMarkedNativeOrEmptyIsNotConverted) {
    Leiaute("BDUTISEP", "'TRUE'");
    TComponent dono;
    TArquivo a(&dono);
    a.SetFormatoImp(1);
    const std::vector<std::string> vazio, nativo{Nativa(1, 1, 7, 800, 0, "100226")};
    a.FArq = &vazio;
    EXPECT_TRUE(a.GetVerificaArquivo());
    a.FArq = &nativo;
    EXPECT_TRUE(a.GetVerificaArquivo());
}

TEST_F(LeiauteTest, FixedColumnsWithCompanyAndEmployeeHeaders) {
    // Company headers "EEEE" at 1-4 with the code at 5-10; employee headers "F" at 1 with the code at 2-7;
    // details: pay item 1-3, reference 4-8, launch date 9-16 (DDMMYYYY).
    Leiaute("BDUTICABEMP, BDIDEMP, BDCOLINIIDEMP, BDCOLFIMIDEMP, BDCOLINICABEMP, BDCOLFIMCABEMP, BDUTICABCOL, BDIDCOL, "
            "BDCOLINIIDCOL, BDCOLFIMIDCOL, BDCOLINICABCOL, BDCOLFIMCABCOL, BDCOLINIVERBA, BDCOLFIMVERBA, BDCOLINIREF, "
            "BDCOLFIMREF, BDCOLINIDTLANC, BDCOLFIMDTLANC",
            "'TRUE', 'E', 1, 4, 5, 10, 'TRUE', 'F', 1, 1, 2, 7, 1, 3, 4, 8, 9, 16");
    const std::vector<std::string> r =
        Converte({"EEEE000003", "F000021", "0070080010022026", "", "0080043017022026", "F000022", "0070010001022026"});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].substr(0, 40), "0003000021000700800000000000000000100226");
    EXPECT_EQ(r[1].substr(0, 40), "0003000021000800430000000000000000170226");
    EXPECT_EQ(r[2].substr(0, 14), "00030000220007");
}

TEST_F(LeiauteTest, FixedColumnsWithoutCompanyColumnsTakeTheCompanyOfTheEdit) {
    Leiaute("BDCOLINICOL, BDCOLFIMCOL, BDCOLINIVERBA, BDCOLFIMVERBA, BDCOLINIREF, BDCOLFIMREF, BDCOLINIDTFAL, "
            "BDCOLFIMDTFAL",
            "1, 3, 4, 6, 7, 11, 12, 17");
    const std::vector<std::string> r = Converte({"00501200800050226", "00501200800000000"}, "02/2026", 9);
    ASSERT_EQ(r.size(), 2u);
    // 050226 is an absence date: one hour, no value, the launch date the 1st of the competence.
    EXPECT_EQ(r[0].substr(0, 48), "000900000500120010000000000000000001022605/02/26");
    // 000000 counts as no absence date.
    EXPECT_EQ(r[1].substr(14, 5), "00800");
    EXPECT_EQ(r[1].substr(40, 8), "        ");
}

TEST_F(LeiauteTest, SeparatedFieldsReadTheirDecimalsAsHundredths) {
    Leiaute("BDUTISEP, BDSEPCAMPO, BDSEPDECIMAL, BDCOLINIEMP, BDCOLINICOL, BDCOLINIVERBA, BDCOLINIREF, BDCOLINIVAL, "
            "BDCOLINIDTLANC",
            "'TRUE', ';', ',', 1, 2, 3, 4, 5, 6");
    // reference text -> columns 15-19 (hundredths): 8,5 is 8.05, 8,50 is 8.50, 8 is 8.00, x1 is not a number
    const std::vector<std::pair<std::string, std::string>> casos{
        {"8,5", "00805"}, {"8,50", "00850"}, {"8", "00800"}, {"x1,5", "00000"}};
    for (const auto &[ref, esperado] : casos) {
        const std::vector<std::string> r = Converte({"1;5;7;" + ref + ";12,30;100226"});
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].substr(14, 5), esperado) << ref;
        EXPECT_EQ(r[0].substr(19, 15), "000000000001230");
    }
    // Without a company field every line carries company 0, which the validation refuses.
    Exec("update QRHF_BASE_TCONF_IMPCP set BDCOLINIEMP = 0");
    EXPECT_EQ(Converte({"1;5;7;8;0;100226"})[0].substr(0, 4), "0000");
}

// The employee of a line without his code is found by his PIS among the company's active employees of the
// competence, whatever the dots and dashes, else by his CPF; one found by neither stays 0.
class BuscaPorPisTest : public DemoDatabaseTest {};

TEST_F(BuscaPorPisTest, AnEmployeeIsFoundByHisPisOrCpf) {
    Exec("insert into QRHF_BASE_TCONF_IMPCP (BDCODFICP, BDDESCFICP, BDCOLINIEMP, BDCOLFIMEMP, BDCOLINIVERBA, "
         "BDCOLFIMVERBA, BDCOLINIREF, BDCOLFIMREF, BDCOLINIPIS, BDCOLFIMPIS) values (1, 'PIS', 1, 4, 5, 8, 9, 13, 14, "
         "27)");
    Exec("insert into QRH_EMP_TCOLCON_DOCREF (BDCODEMP, BDCODCOL, BDREFCOL, BDPISCOL) values (1, 3, 202001, "
         "'120.5678.901-2')");
    Exec("update or insert into QRH_EMP_TCOLCON_DOC (BDCODEMP, BDCODCOL, BDCPFCOL) values (1, 16, '100.126.704-48') "
         "matching (BDCODEMP, BDCODCOL)");
    // file PIS or CPF -> employee (columns 5-10 of the native line)
    const std::vector<std::pair<std::string, std::string>> casos{
        {"12056789012   ", "000003"}, {"10012670448   ", "000016"}, {"99999999999   ", "000000"}};
    for (const auto &[pis, col] : casos) {
        const std::vector<std::string> linhas{"0001000700800" + pis};
        TComponent dono;
        TArquivo a(&dono);
        a.FArq = &linhas;
        a.SetFormatoImp(1);
        const std::vector<std::string> r = a.GetArquivoConversao(nullptr, "02/2026");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].substr(4, 6), col) << pis;
    }
}

// --- the import -----------------------------------------------------------------------------------------

struct RevisaoTeste : ICarregadorForms {
    bool aberta = false;
    void CarregaForm(const std::string &prClasse, TComponent *, const TListaObj &) override {
        aberta = prClasse == "TfrImportacaoCartaoPontoConvenioTreeView";
    }
};

class ImportacaoPontoTest : public DemoDatabaseTest {
protected:
    ImportacaoPontoTest() : guarda(dialogos) {
        host = ContextoHost();
        host.Carregador = &revisao;
        contexto = std::make_unique<ContextoHostGuard>(host);
    }
    //! Runs the import of the lines for 02/2026 (companies of the edit, when given).
    void Importa(const std::vector<std::string> &prLinhas, const std::vector<int> &prEmpresas = {}) {
        mgr = std::make_unique<TImportacaoCartaoPontoConvenioDBMgr>();
        edit.SetSelecao(prEmpresas);
        mgr->SetCodEmp(&edit);
        mgr->SetSLArquivo(prLinhas);
        mgr->SetCompetencia("02/2026");
        mgr->FSubstituir = substituir;
        mgr->Execute();
    }
    std::vector<std::string> Planilha() {
        return LinhasDe(*mgr->FDAOPlanLanc, {"BDCODCOL", "BDCODVER", "BDDATALANC", "BDREFLANC", "BDVALLANC"});
    }
    TRecordingDialogs dialogos;
    DialogsGuard guarda;
    RevisaoTeste revisao;
    TContextoHost host;
    std::unique_ptr<ContextoHostGuard> contexto;
    TEdit_Codigo_Search_JOV edit;
    std::unique_ptr<TImportacaoCartaoPontoConvenioDBMgr> mgr;
    bool substituir = false;
};

TEST_F(ImportacaoPontoTest, EachLineIsValidatedWithItsNumber) {
    // line | what is wrong with it -> the entries of the list
    Importa({
        "",                                      // 1: nothing at all
        Nativa(0, 1, 7, 800, 0, "100226"),       // 2: no company
        Nativa(1, 1, 0, 800, 0, "100226"),       // 3: no pay item
        Nativa(1, 1, 7, 800, 0, "320226"),       // 4: no such launch date
        Nativa(1, 1, 0, 100, 0, "", "31/02/26"), // 5: an absence on a date that does not exist
        Nativa(1, 1, 0, 100, 0, "", "12/02/26"), // 6: an absence needs neither launch date nor pay item
    });
    EXPECT_EQ(Textos(mgr->Inconsistencias()),
              (std::vector<std::string>{"Código da empresa não informado. Linha: 1",
                                        "Data do lançamento não informada ou inválida. Linha: 1. '//' não é uma data "
                                        "válida",
                                        "Código da verba não informado. Linha: 1",
                                        "Código da empresa não informado. Linha: 2",
                                        "Código da verba não informado. Linha: 3",
                                        "Data do lançamento não informada ou inválida. Linha: 4. '32/02/26' não é uma "
                                        "data válida",
                                        "Data da falta não informada ou inválida. Linha: 5. '31/02/26' não é uma data "
                                        "válida"}));
    EXPECT_EQ(mgr->FLinhaDasEntradas, (std::vector<int>{1, 1, 1, 2, 3, 4, 5}));
    EXPECT_EQ(mgr->FDAOFaltasItens->RecordCount(), 1);
}

TEST_F(ImportacaoPontoTest, LinesAreRoutedByTheirColumns) {
    Exec("update QRH_BASE_TVERBAS set BDCLAVER = '2.001.0.0' where BDCODVER = 6");
    Exec("insert into QRH_BASE_TTIPOCALCAVUL (BDCODTCA, BDDESCTCA, BDCLAVER) values (3, 'PLR', '0.040')");
    Importa({
        Nativa(1, 1, 6, 0, 10000, "100226", "", true, 3),        // advance flag and a one-off kind: advance
        Nativa(1, 1, 7, 800, 0, "100226", "12/02/26", false, 3), // one-off kind and an absence: one-off
        Nativa(1, 1, 7, 800, 0, "100226", "12/02/26"),           // an absence
        Nativa(1, 1, 7, 800, 0, "100226"),                       // the normal sheet
    });
    EXPECT_EQ(Textos(mgr->Inconsistencias()), std::vector<std::string>{});
    EXPECT_EQ(mgr->FDAOPlanLancAdSal->RecordCount(), 1);
    EXPECT_EQ(mgr->FDAOPlanLancFA->RecordCount(), 1);
    EXPECT_EQ(mgr->FDAOFaltasItens->RecordCount(), 1);
    EXPECT_EQ(mgr->FDAOPlanLanc->RecordCount(), 1);
}

TEST_F(ImportacaoPontoTest, HoursAddAsHoursWhenTheCompanyKeepsThemSo) {
    // 8h45 + 4h30 = 13h15 for a company keeping hh.mm; 8.45 + 4.30 = 12.75 as plain numbers.
    const std::vector<std::string> linhas{Nativa(1, 1, 7, 845, 0, "100226"), Nativa(1, 1, 7, 430, 0, "170226")};
    Importa(linhas);
    EXPECT_EQ(Planilha(), (std::vector<std::string>{"1|7|10/02/2026|13.15|0"}));
    Exec("update QRHF_BASE_TEMPCALC set BDREFHOREMP = 'FALSE'");
    Importa(linhas);
    EXPECT_EQ(Planilha(), (std::vector<std::string>{"1|7|10/02/2026|12.75|0"}));
}

TEST_F(ImportacaoPontoTest, AHundredthsReferenceIsRefusedWhereHoursAreKept) {
    Importa({Nativa(1, 1, 7, 775, 0, "100226"), Nativa(1, 2, 7, 759, 0, "100226")});
    EXPECT_EQ(Textos(mgr->Inconsistencias()),
              (std::vector<std::string>{"Empresa: 1 possui configuração de referência em horas mas no arquivo a "
                                        "informação está em centesimal. Linha: 1"}));
    EXPECT_EQ(Planilha(), (std::vector<std::string>{"2|7|10/02/2026|7.59|0"}));
}

TEST_F(ImportacaoPontoTest, ALaunchBeforeTheAdmissionTakesTheAdmissionDate) {
    Exec("update QRH_EMP_TCOLCON set BDDATAADMCOL = '2026-02-10' where BDCODEMP = 1 and BDCODCOL = 1");
    Importa({Nativa(1, 1, 7, 800, 0, "030226")});
    EXPECT_EQ(Planilha(), (std::vector<std::string>{"1|7|10/02/2026|8|0"}));
}

TEST_F(ImportacaoPontoTest, WhatFallsOutsideIsDroppedAndMissingKeysAreReportedOnce) {
    Importa({
        Nativa(1, 1, 7, 800, 0, "310126"),                                        // January: dropped without a message
        Nativa(1, 1, 7, 0, 0, "100226"),                                          // neither reference nor value
        Nativa(77, 1, 7, 800, 0, "100226"),                                       // no such company, twice
        Nativa(77, 1, 7, 800, 0, "110226"), Nativa(1, 9999, 7, 800, 0, "100226"), // no such employee, twice
        Nativa(1, 9999, 8, 800, 0, "110226"),
        Nativa(1, 1, 12, 100, 0, "", "27/01/26"), // an absence before the period (28/01 to 28/02)
    });
    EXPECT_EQ(Textos(mgr->Inconsistencias()),
              (std::vector<std::string>{"Empresa: 77 do arquivo não está cadastrada",
                                        "Colaborador: 9999 da empresa: 1 do arquivo não está cadastrado"}));
    EXPECT_TRUE(mgr->FDAOPlanLanc->IsEmpty());
    EXPECT_EQ(mgr->FDAOFaltasItens->RecordCount(), 0);
    EXPECT_FALSE(revisao.aberta);
    ASSERT_EQ(dialogos.Mensagens.size(), 1u);
    EXPECT_EQ(dialogos.Mensagens[0].Texto, "Não há dados a serem importados!");
}

TEST_F(ImportacaoPontoTest, AbsencesFollowTheClosingDayOfTheCompany) {
    // Closing on the 20th: the period of 02/2026 runs from 20/01 to 20/02, both included.
    Exec("update QRHF_BASE_TEMPCALC set BDFECHAMESEMP = 20");
    // Columns 15-17 give the hours of absence: "001" of a converted line is one hour.
    Importa({Nativa(1, 1, 12, 100, 0, "", "19/01/26"), Nativa(1, 1, 12, 100, 0, "", "20/01/26"),
             Nativa(1, 1, 12, 100, 0, "", "20/02/26"), Nativa(1, 1, 12, 100, 0, "", "21/02/26")});
    EXPECT_EQ(LinhasDe(*mgr->FDAOFaltasItens, {"BDDATAFAL", "BDREFFAL", "BDTIPOFAL", "BDHORASFAL"}),
              (std::vector<std::string>{"20/01/2026|202601|1|1", "20/02/2026|202602|1|1"}));
    EXPECT_EQ(mgr->FDAOFaltas->RecordCount(), 2); // a header per month of the absences
    Exec("update QRHF_BASE_TEMPCALC set BDFECHAMESEMP = 0");
    Importa({Nativa(1, 1, 12, 0, 0, "", "10/02/26"), Nativa(1, 2, 12, 0, 0, "", "10/02/26")});
    EXPECT_EQ(Textos(mgr->Inconsistencias()),
              (std::vector<std::string>{"Empresa: 1 não tem o dia do fechamento informado!",
                                        "Empresa: 1 não tem o dia do fechamento informado!"}));
}

TEST_F(ImportacaoPontoTest, OnlyTheChosenCompaniesAreRead) {
    Importa({Nativa(1, 1, 7, 800, 0, "100226"), Nativa(77, 1, 7, 800, 0, "100226")}, {1});
    EXPECT_EQ(Textos(mgr->Inconsistencias()), std::vector<std::string>{});
    EXPECT_EQ(mgr->FDAOPlanLanc->RecordCount(), 1);
}

TEST_F(ImportacaoPontoTest, AnAdvanceItemOutsideTheAdvanceIsReported) {
    Importa({Nativa(1, 1, 7, 800, 0, "100226", "", true)});
    EXPECT_EQ(Textos(mgr->Inconsistencias()),
              (std::vector<std::string>{"Verba 7 - Horas extras 50% não pertence ao cálculo de adiantamento de "
                                        "salário!"}));
    EXPECT_TRUE(mgr->FDAOPlanLancAdSal->IsEmpty());
}

TEST_F(ImportacaoPontoTest, TheReviewIsWrittenWholeOrNotAtAll) {
    Importa({Nativa(1, 1, 7, 800, 0, "100226"), Nativa(1, 1, 12, 0, 0, "", "12/02/26")});
    ASSERT_TRUE(revisao.aberta);
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TPLANLANC where BDCOMPLANC = 202602"),
              std::vector<std::string>{"0"}); // nothing before the confirmation
    ASSERT_EQ(mgr->Grava(), "");
    EXPECT_EQ(LinhasDe("select BDCODVER, BDREFLANC, BDCODTIPO, BDORIGEMLANC from QRHF_EMP_TPLANLANC where "
                       "BDCOMPLANC = 202602"),
              std::vector<std::string>{"7|8|203|8"});
    EXPECT_EQ(LinhasDe("select BDDATAFAL, BDCODTIPO from QRH_EMP_TFALTAS_ITENS where BDREFFAL = 202602"),
              std::vector<std::string>{"12/02/2026|203"});
    // The same file again: without replacing, the sheet adds a second entry; replacing, it takes the stored
    // one's place.
    Importa({Nativa(1, 1, 7, 800, 0, "100226")});
    ASSERT_EQ(mgr->Grava(), "");
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TPLANLANC where BDCOMPLANC = 202602"),
              std::vector<std::string>{"2"});
    substituir = true;
    Importa({Nativa(1, 1, 7, 600, 0, "100226")});
    ASSERT_EQ(mgr->Grava(), "");
    EXPECT_EQ(LinhasDe("select BDREFLANC from QRHF_EMP_TPLANLANC where BDCOMPLANC = 202602 order by BDSEQLANC"),
              (std::vector<std::string>{"8", "6"}));
    // A failing statement leaves nothing of the review: the one-off sheet refuses a kind that does not exist.
    Exec("update QRHF_EMP_TPLANLANC set BDREFLANC = 1 where BDCOMPLANC = 202602");
    Importa({Nativa(1, 1, 7, 800, 0, "100226")});
    mgr->FDAOPlanLanc->Append();
    mgr->FDAOPlanLanc->FN("BDCODEMP") = Variant(1);
    mgr->FDAOPlanLanc->Post(); // a row without its key columns
    EXPECT_NE(mgr->Grava(), "");
    EXPECT_EQ(LinhasDe("select BDREFLANC from QRHF_EMP_TPLANLANC where BDCOMPLANC = 202602 order by BDSEQLANC"),
              (std::vector<std::string>{"1", "1"}));
}

TEST_F(ImportacaoPontoTest, TheTimeClockCodeFindsTheEmployee) {
    Exec("insert into QRHF_BASE_TCONF_IMPCP (BDCODFICP, BDDESCFICP, BDTIPOCODCOL) values (1, 'Ponto', 1)");
    Exec("update QRH_EMP_TCOLCON set BDCODCOLPONTO = 501 where BDCODEMP = 1 and BDCODCOL = 3");
    mgr = std::make_unique<TImportacaoCartaoPontoConvenioDBMgr>();
    mgr->SetCodEmp(&edit);
    mgr->SetSLArquivo({Nativa(1, 501, 7, 800, 0, "100226")});
    mgr->SetCompetencia("02/2026");
    mgr->SetFormatoImp(1); // a native file: the layout only says how employees are coded
    mgr->Execute();
    EXPECT_EQ(Planilha(), (std::vector<std::string>{"3|7|10/02/2026|8|0"}));
}

// Rafael (10) is intermittent (category 4, eSocial 111): a launch inside his convocation 3 (28/01 to 03/02/2026)
// goes to that contract's sheet with its reference; one outside every convocation is reported.
TEST_F(ImportacaoPontoTest, AnIntermittentWorkerLaunchesOnTheContractOfTheDate) {
    Exec("insert into QRHF_EMP_TCOLCON_FGTSGPS (BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIAESOCIAL, BDCATEGORIACOL) "
         "values (1, 10, 202601, 111, 4)");
    Importa(
        {Nativa(1, 10, 7, 200, 0, "020226"), Nativa(1, 10, 7, 300, 0, "030226"), Nativa(1, 10, 7, 100, 0, "100226")});
    EXPECT_EQ(Textos(mgr->Inconsistencias()),
              (std::vector<std::string>{"Colaborador 10 possui categoria intermitente e não possui contrato cadastrado "
                                        "com vigência nessa data de lançamento."}));
    // The reference is replaced, not added: the last line of the contract and pay item stands.
    EXPECT_EQ(LinhasDe(*mgr->FDAOPlanInterm,
                       {"BDCODCOL", "BDCODCONTTI", "BDCODVER", "BDREFERENCIA", "BDVALOR", "BDCODTIPO", "BDCOMPLANC"}),
              (std::vector<std::string>{"10|3|7|3|0|203|202602"}));
    EXPECT_TRUE(mgr->FDAOPlanLanc->IsEmpty());
}

//! A health-plan line: the dependant at columns 88-91 (0: the holder).
std::string Convenio(int col, int ver, long long ref, long long val, int dependente) {
    std::string s = Nativa(1, col, ver, ref, val, "100226");
    const std::string d = StrZero(dependente, 4);
    return s.substr(0, 87) + d + s.substr(91);
}

class CoParticipacaoTest : public ImportacaoPontoTest {
protected:
    CoParticipacaoTest() {
        // Pay item 60 is the co-participation of the health plan; Ana (1) holds plan 4 of operator 2,
        // agreement 3, and her dependant 1 has no link.
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (60, "
             "'Co-participação', 'Co-part.', '0.030.1.0', 90)");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (60, 201901, 1, 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
        Exec("insert into QRH_EMP_VINC_COL_CONV (BDCODEMP, BDCODCOL, BDCODPLACONVSAU, BDCODOPERADORA, BDCODCONVENIO, "
             "BDREFINI) values (1, 1, 4, 2, 3, 202501)");
    }
};

TEST_F(CoParticipacaoTest, TheLastChargeOfAHolderAndPlanStands) {
    Importa({Convenio(1, 60, 0, 4550, 0), Convenio(1, 60, 0, 8020, 0)});
    EXPECT_EQ(Textos(mgr->Inconsistencias()), std::vector<std::string>{});
    EXPECT_EQ(LinhasDe(*mgr->FDAOCoParCol, {"BDCODCOL", "BDCODPLACONVSAU", "BDCODOPERADORA", "BDCODCONVENIO", "BDREF",
                                            "BDVALORCOPARCOL", "BDNAOPAGAMENSALIDADE", "BDCODTIPO"}),
              (std::vector<std::string>{"1|4|2|3|202602|80.2|NULO|203"}));
    EXPECT_TRUE(mgr->FDAOPlanLanc->IsEmpty());
    ASSERT_EQ(mgr->Grava(), "");
    EXPECT_EQ(LinhasDe("select BDVALORCOPARCOL from QRHM_EMP_COPAR_COL"), std::vector<std::string>{"80.2"});
}

TEST_F(CoParticipacaoTest, ADependantWithoutALinkIsReportedAndAZeroChargeGoesToTheSheet) {
    Importa({Convenio(1, 60, 0, 4550, 1), Convenio(1, 60, 200, 0, 0)});
    EXPECT_EQ(Textos(mgr->Inconsistencias()),
              (std::vector<std::string>{"Dependente: 1 do colaborador: 1 da empresa: 1 não possui convênio de saúde "
                                        "informado. Verba: 60"}));
    EXPECT_TRUE(mgr->FDAOCoParDep->IsEmpty());
    EXPECT_EQ(Planilha(), (std::vector<std::string>{"1|60|10/02/2026|2|0"}));
}

// Ana (1) earns 3,850.00 with the collective raise of 5.5 % from January 2026: 4,061.75 a month, 220 hours.
// The time clock brings 8h00 and 4h30 of overtime at 50 % and one day of absence in February 2026.
//   overtime  12.5 h x 4,061.75 / 220 x 1.5 = 346.171875 -> 346.17
//   DSR       the overtime over the 24 working days, times the 4 Sundays: 346.171875 / 24 x 4 = 57.70
//   absence   one day of the month's salary: 4,061.75 / 30 x 1 = 135.39
TEST_F(ImportacaoPontoTest, TheImportedLaunchesReachTheStoredPayslip) {
    Importa({Nativa(1, 1, 7, 800, 0, "100226"), Nativa(1, 1, 7, 430, 0, "170226"), Nativa(1, 1, 12, 100, 0, "120226"),
             Nativa(1, 1, 12, 0, 0, "", "12/02/26")});
    ASSERT_EQ(Textos(mgr->Inconsistencias()), std::vector<std::string>{});
    ASSERT_EQ(mgr->Grava(), "");
    TComponent dono;
    TInconsistencias_JOV lista;
    CalculaMesDemo(dono, lista, 202602, "BDCODCOL = 1");
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    EXPECT_EQ(LinhasDe("select BDCODVER, BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and "
                       "BDCODCOL = 1 and BDREFFN = 202602 and BDCODVER in (7, 9, 12) order by BDCODVER"),
              (std::vector<std::string>{"7|12.3|346.17", "9|0|57.7", "12|1|135.39"}));
}

} // namespace
} // namespace folha::test::importacao_ponto
