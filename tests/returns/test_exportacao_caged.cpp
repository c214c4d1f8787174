// The CAGED files on a copy of the demo database: the demo's February (Paulo's admission, Eliane's
// dismissal) byte for byte against its golden file and against the Ministry's checks (records A, B, C, Z
// in order, 240 characters, sequence numbers, totals of record A), the movement fields of each kind of
// movement (dismissal kinds' codes, transfers in and out, the daily-declared worker, the hourly salary
// from the paid items, the intermittent worker, the correction file's X lines), the office with a
// no-movement establishment, the export logs and the file names.
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/BancoDeDados.h"
#include "returns/caged/uExportacaoCagedDBMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iomanip>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace folha::test {
namespace caged_teste {

namespace fs = std::filesystem;

struct Opcoes {
    bool diario = false, acerto = false, semMovimento = false;
    TDateTime dia;
    std::vector<int> empresas;
};

struct Resultado {
    std::vector<std::string> linhas; //!< the lines of the first office's file, without CR LF
    std::string bytes;               //!< that file as written
    std::vector<std::string> inconsistencias;
    std::string mensagem, caminho;
    int empresas = 0, admitidos = 0, demitidos = 0, transferidos = 0;
    bool gerou = false;
};

std::string Le(const std::string &prCaminho) {
    std::ifstream f(prCaminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

Resultado Roda(int prRef, const Opcoes &o = {}) {
    const std::string pasta = TestDatabase::ScratchPath("caged");
    TComponent dono;
    TInconsistencias_JOV lista;
    auto *referencia = new TEdit_Date_Padrao_JOV(&dono);
    referencia->SetDate(o.diario ? o.dia : PrimeiroDiaMes(prRef));
    auto *tipo = new TComboBox_Padrao_JOV(&dono);
    tipo->Items = {"Normal", "Acerto"};
    tipo->ItemIndex = o.acerto ? 1 : 0;
    auto *frequencia = new TComboBox_Padrao_JOV(&dono);
    frequencia->Items = {"Mensal", "Diário"};
    frequencia->ItemIndex = o.diario ? 1 : 0;
    auto *semMov = new TCheckBox_Padrao_JOV(&dono);
    semMov->Checked = o.semMovimento;
    auto *empresas = new TEdit_Codigo_Search_JOV(&dono);
    empresas->SetSelecao(o.empresas);
    auto *arquivo = new TEdit_Diretorio_Padrao_JOV(&dono);
    arquivo->Text = pasta;
    TExportacaoCagedDBMGR *c = TExportacaoCagedDBMGR::CreateMgr(&dono);
    c->SetReferencia(referencia);
    c->CBTipoCaged = tipo;
    c->CBFrequencia = frequencia;
    c->CKSemMovimento = semMov;
    c->FCodEmp = empresas;
    c->FArquivo = arquivo;
    c->FInconsistencias_JOV = &lista;
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    c->Execute();
    Resultado r;
    r.mensagem = c->FMensagem;
    r.gerou = c->FGerou;
    r.empresas = c->FEmpresasExportadas, r.admitidos = c->FAdmitidos, r.demitidos = c->FDemitidos;
    r.transferidos = c->FTransferidos;
    for (const TInconsistencia &i : lista.Itens())
        r.inconsistencias.push_back(i.Texto);
    if (!c->FArquivosGerados.empty()) {
        r.caminho = c->FArquivosGerados[0].Caminho;
        r.bytes = Le(r.caminho);
        for (size_t de = 0; de < r.bytes.size();) {
            const size_t fim = r.bytes.find("\r\n", de);
            r.linhas.push_back(r.bytes.substr(de, fim - de));
            de = fim == std::string::npos ? r.bytes.size() : fim + 2;
        }
    }
    return r;
}

//! Positions of a line as the layout numbers them (1-based, inclusive).
std::string P(const std::string &prLinha, int prDe, int prAte) {
    return prLinha.substr(size_t(prDe - 1), size_t(prAte - prDe + 1));
}

//! The movement lines of an employee (PIS at 22-32 identifies him).
std::vector<std::string> LinhasDoPis(const Resultado &r, const std::string &prPis) {
    std::vector<std::string> l;
    for (const std::string &x : r.linhas)
        if ((x[0] == 'C' || x[0] == 'X') && P(x, 22, 32) == prPis)
            l.push_back(x);
    return l;
}

bool Tem(const std::vector<std::string> &prTextos, const std::string &prParte) {
    for (const std::string &t : prTextos)
        if (t.find(prParte) != std::string::npos)
            return true;
    return false;
}

//! What the Ministry checks of every file: A, then B followed by its C/X lines, then Z; 240 characters a
//! line; sequence numbers 00001 upward over A, B and C; the totals of record A equal to the lines.
void ConfereEstrutura(const Resultado &r) {
    ASSERT_GE(r.linhas.size(), 2u);
    EXPECT_EQ(r.bytes.substr(r.bytes.size() - 2), "\r\n");
    int b = 0, c = 0;
    for (size_t i = 0; i < r.linhas.size(); ++i) {
        const std::string &l = r.linhas[i];
        EXPECT_EQ(l.size(), 240u) << "linha " << i + 1;
        const char t = l[0];
        if (i == 0)
            EXPECT_EQ(t, 'A');
        else if (i + 1 == r.linhas.size())
            EXPECT_EQ(t, 'Z');
        else {
            EXPECT_TRUE(t == 'B' || t == 'C' || t == 'X') << l;
            if (t != 'B') {
                EXPECT_NE(r.linhas[i - 1][0], 'A') << "a movement line before any establishment";
            }
            b += t == 'B', c += t != 'B';
        }
        if (t != 'Z') {
            char n[6];
            std::snprintf(n, sizeof n, "%05zu", i + 1);
            EXPECT_EQ(P(l, 17, 21), n) << "linha " << i + 1;
        }
    }
    EXPECT_EQ(P(r.linhas[0], 139, 143), (std::ostringstream() << std::setw(5) << std::setfill('0') << b).str());
    EXPECT_EQ(P(r.linhas[0], 144, 148), (std::ostringstream() << std::setw(5) << std::setfill('0') << c).str());
}

class CagedTest : public DemoDatabaseTest {
protected:
    // The demo as its CAGED section finds it: the raises of the collective agreements, 5 % on the salaries
    // in force from 01/2026 (its section 85) and 3 % on those from 11/2025 (section 88), then the admission
    // of 02/2026 (Paulo, 31).
    CagedTest() {
        for (const char *passo : {"85_aumento_do_acordo.sql", "88_acordo_agrupado.sql", "92_caged.sql"}) {
            std::ifstream f(PastaDoProjeto("db/demo/passos") + "/" + passo);
            std::stringstream texto;
            texto << f.rdbuf();
            ConexaoAtual()->ExecuteScript(texto.str(), passo);
            ConexaoAtual()->Commit();
        }
    }
    //! A termination registered as the termination road registers it: day, month and kind.
    static void Rescisao(int prCol, const std::string &prData, int prKind) {
        Exec(
            "insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) values (1, " +
            std::to_string(prCol) + ", '" + prData + "', " + prData.substr(0, 4) + prData.substr(5, 2) + ", " +
            std::to_string(prKind) + ")");
    }
    static std::string Pis(int prCol) {
        return LinhasDe("select BDPISCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = " +
                        std::to_string(prCol))
            .at(0);
    }
    static std::string PisZ(int prCol) {
        std::string d;
        for (char ch : Pis(prCol))
            if (std::isdigit(static_cast<unsigned char>(ch)))
                d += ch;
        return std::string(11 - d.size(), '0') + d;
    }
};

// The demo's February: Paulo admitted on 23/02/2026 (re-employment, 20) with 3,200.00, Eliane (16)
// dismissed without cause (31) on the 13th with her register's salary: 3,200.00 raised 5.5 % from 01/2026
// (3,376.00), 5 % by agreement 1 (3,376.00 x 1.05 = 3,544.80) and 3 % by agreement 2 (3,544.80 x 1.03 =
// 3,651.144, 3,651.14).
TEST_F(CagedTest, DemoDeFevereiroIgualAoArquivoDeReferencia) {
    Rescisao(16, "2026-02-13", 11);
    const Resultado r = Roda(202602);
    ASSERT_TRUE(r.gerou) << r.mensagem;
    ConfereEstrutura(r);
    EXPECT_TRUE(r.caminho.ends_with("JOV.CAGED/ESC00001/Caged.M02")) << r.caminho;
    ASSERT_EQ(r.linhas.size(), 5u); // A, B, C (Eliane's dismissal), C (Paulo's admission), Z: by employee
    EXPECT_EQ(r.admitidos, 1);
    EXPECT_EQ(r.demitidos, 1);
    EXPECT_EQ(r.transferidos, 0);
    const std::string &dem = r.linhas[2], &adm = r.linhas[3];
    EXPECT_EQ(P(adm, 22, 32), PisZ(31));
    EXPECT_EQ(P(adm, 58, 69), "2302202620  ");
    EXPECT_EQ(P(adm, 48, 55), "00320000"); // 3,200.00 in cents
    EXPECT_EQ(P(adm, 56, 57), "44");
    EXPECT_EQ(P(dem, 22, 32), PisZ(16));
    EXPECT_EQ(P(dem, 66, 69), "3113");     // dismissal without cause, on the 13th
    EXPECT_EQ(P(dem, 58, 65), "11012016"); // her admission
    EXPECT_EQ(P(dem, 48, 55), "00365114");
    EXPECT_EQ(P(r.linhas[0], 10, 15), "022026");
    EXPECT_EQ(P(r.linhas[4], 232, 240), "040700000");

    const std::string golden = PastaDoProjeto("tests/returns/golden") + "/caged_demo_202602.M02";
    if (std::getenv("FOLHA_GRAVA_REFERENCIA")) {
        std::ofstream(golden, std::ios::binary) << r.bytes;
        GTEST_SKIP() << "gravado " << golden;
    }
    EXPECT_EQ(r.bytes, Le(golden)) << "o arquivo difere de " << golden;

    // The logs hold the establishment once and a row per line, with the movement codes written.
    EXPECT_EQ(LinhasDe("select BDCODEMP, BDTIPOEXPCAGED, BDCOMPEXPCAGED from QRH_BASE_TEXPCAGED"),
              std::vector<std::string>{"1|0|202602"});
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDTIPOMOVEXPCAGEDCOL, BDCODMOVEXPCAGEDCOL, BDDIARESCEXPCAGEDCOL, "
                       "BDSALBASEEXPCAGEDCOL from QRH_EMP_TEXPCAGED order by BDCODCOL"),
              (std::vector<std::string>{"16|1|31|13|3651.14", "31|0|20|0|3200"}));
}

// Each termination kind writes its CAGED code and the day at 66-69; an outgoing transfer counts as a
// transfer, not a dismissal.
TEST_F(CagedTest, CodigosDosTiposDeDesligamento) {
    Exec("insert into QRH_BASE_TPREPRESC (BDCODPRES, BDDESCPRES, BDTIPOMOV, BDCODMCAG) values (80, 'Transferência "
         "para outra empresa do grupo', 1, 80)");
    const struct {
        int col, kind;
        const char *dia, *codigo;
    } casos[] = {{1, 11, "2026-02-05", "3105"}, {2, 12, "2026-02-09", "3209"},  {4, 13, "2026-02-20", "4020"},
                 {8, 14, "2026-02-27", "9027"}, {10, 15, "2026-02-28", "4328"}, {12, 80, "2026-02-16", "8016"}};
    for (const auto &c : casos)
        Rescisao(c.col, c.dia, c.kind);
    const Resultado r = Roda(202602);
    ConfereEstrutura(r);
    for (const auto &c : casos) {
        const auto l = LinhasDoPis(r, PisZ(c.col));
        ASSERT_EQ(l.size(), 1u) << "colaborador " << c.col;
        EXPECT_EQ(P(l[0], 66, 69), c.codigo) << "colaborador " << c.col;
    }
    EXPECT_EQ(r.admitidos, 1);    // Paulo
    EXPECT_EQ(r.demitidos, 5);    // the five dismissals
    EXPECT_EQ(r.transferidos, 1); // the outgoing transfer
}

// An employee admitted and dismissed in the month gives the admission and then the dismissal, each with
// the admission date; he counts once as admitted and once as dismissed.
TEST_F(CagedTest, AdmitidoEDemitidoNoMes) {
    Rescisao(31, "2026-02-27", 13);
    const Resultado r = Roda(202602);
    ConfereEstrutura(r);
    const auto l = LinhasDoPis(r, PisZ(31));
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(P(l[0], 58, 69), "2302202620  ");
    EXPECT_EQ(P(l[1], 58, 69), "230220264027");
    EXPECT_EQ(r.admitidos, 1);
    EXPECT_EQ(r.demitidos, 1);
}

// An incoming transfer in the month writes its day as the movement-in date, the CAGED code of its admission
// type (3, a transfer: 70), and counts as a transfer, not an admission.
TEST_F(CagedTest, TransferenciaDeEntrada) {
    Exec("insert into QRH_BASE_TPREPRESC (BDCODPRES, BDDESCPRES, BDTIPOMOV, BDCODMCAGENT) values (81, 'Transferência "
         "entre empresas do grupo', 1, 70)");
    Exec("update QRH_EMP_TCOLCON set BDDATAADMCOL = '2015-03-02' where BDCODEMP = 1 and BDCODCOL = 31");
    // Admitted by a transfer with its costs on the company of origin: admission type 3, CAGED code 70.
    Exec("update or insert into QRH_EMP_TCOL_ADM (BDCODEMP, BDCODCOL, BDTIPOADMCOL) values (1, 31, 3) matching "
         "(BDCODEMP, BDCODCOL)");
    Exec("insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
         "BDCODPTRAN, BDDATATRF) values (1, 90, 5, 1, 31, 81, '2026-02-10')");
    const Resultado r = Roda(202602);
    ConfereEstrutura(r);
    const auto l = LinhasDoPis(r, PisZ(31));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(P(l[0], 58, 69), "1002202670  ");
    EXPECT_EQ(r.transferidos, 1);
    EXPECT_EQ(r.admitidos, 0);
    EXPECT_EQ(LinhasDe("select BDTIPOMOVEXPCAGEDCOL, BDCODMOVEXPCAGEDCOL from QRH_EMP_TEXPCAGED where BDCODCOL = 31"),
              std::vector<std::string>{"2|70"});
}

// A worker admitted with unemployment insurance and already declared in a daily file of the month gets no
// admission line in the monthly file; his dismissal of the month is still declared.
TEST_F(CagedTest, DeclaradoNoArquivoDiario) {
    Exec("update QRH_EMP_TCOLCON set BDSEGDESCOL = 'TRUE' where BDCODEMP = 1 and BDCODCOL = 31");
    const Resultado diario = Roda(202602, {.diario = true, .dia = TDateTime::EncodeDate(2026, 2, 23)});
    ConfereEstrutura(diario);
    ASSERT_EQ(LinhasDoPis(diario, PisZ(31)).size(), 1u);
    EXPECT_TRUE(diario.caminho.ends_with("Caged.M02"));
    EXPECT_EQ(LinhasDe("select BDCOMPEXPCAGED from QRH_BASE_TEXPCAGED"), std::vector<std::string>{"20260223"});

    const Resultado mensal = Roda(202602);
    EXPECT_TRUE(LinhasDoPis(mensal, PisZ(31)).empty());
    Rescisao(31, "2026-02-25", 11);
    const Resultado comRescisao = Roda(202602);
    const auto l = LinhasDoPis(comRescisao, PisZ(31));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(P(l[0], 66, 69), "3125");
}

// A day outside the unemployment-insurance rule has nothing to declare: the run says so and writes nothing.
TEST_F(CagedTest, NadaAExportar) {
    const Resultado r = Roda(202602, {.diario = true, .dia = TDateTime::EncodeDate(2026, 2, 3)});
    EXPECT_FALSE(r.gerou);
    EXPECT_EQ(r.mensagem, "Não há registros a serem exportados na data informada!");
    EXPECT_TRUE(r.caminho.empty());
    EXPECT_TRUE(LinhasDe("select BDCODEMP from QRH_BASE_TEXPCAGED").empty());
    const Resultado acerto = Roda(202603, {.acerto = true});
    EXPECT_EQ(acerto.mensagem, "Não há registros de acerto a serem exportados na competência informada!");
}

// A type-3 worker with no base salary admitted on the 11th of April (30 days) with 2 absences counted and
// 900.00 of paid salary items: days worked 30 - 11 + 1 - 2 = 18; salary 900.00 / 18 x 30 = 1,500.00.
// An hourly worker (type 2, Marcos, 18.40 an hour raised 5.5 %, 5 % and 3 %: 19.41, 20.38, 20.99) of 220
// hours a month: 20.99 x 220 = 4,617.80.
TEST_F(CagedTest, SalarioDoHoristaPelasVerbasPagas) {
    Exec("update QRH_EMP_TCOLCON set BDTIPOCOL = 3, BDSALCOL = 0, BDDATAADMCOL = '2026-04-11', BDREFADMCOL = 202604 "
         "where BDCODEMP = 1 and BDCODCOL = 31");
    Exec("update QRH_EMP_TCOLCON_CC set BDDATAENTRADA = '2026-04-11' where BDCODEMP = 1 and BDCODCOL = 31");
    const auto verba = LinhasDe("select first 1 BDCODVER from QRH_BASE_TVERBAS where BDCLAVER starting with '0.001.3'");
    ASSERT_FALSE(verba.empty()) << "no salary item of class 0.001.3 in the demo";
    Exec("insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values (1, 31, 202604, " +
         verba[0] + ", 900.00)");
    Exec("insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL, BDREFFAL, BDTIPODESCFAL) values "
         "(1, 31, '2026-04-15', 1, 202604, 0)");
    Exec("insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL, BDREFFAL, BDTIPODESCFAL) values "
         "(1, 31, '2026-04-16', 1, 202604, 0)");
    // An absence discounted elsewhere (hours bank) does not count.
    Exec("insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL, BDREFFAL, BDTIPODESCFAL) values "
         "(1, 31, '2026-04-17', 1, 202604, 1)");
    Rescisao(3, "2026-04-30", 13);
    const Resultado r = Roda(202604);
    ConfereEstrutura(r);
    const auto l = LinhasDoPis(r, PisZ(31));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(P(l[0], 48, 55), "00150000");
    const auto marcos = LinhasDoPis(r, PisZ(3));
    ASSERT_EQ(marcos.size(), 1u);
    EXPECT_EQ(P(marcos[0], 48, 55), "00461780");
}

// An intermittent worker (SEFIP category 4, eSocial 111) writes "01" as weekly hours and "1" at 213;
// positions 211-213 of the 2017 reform apply from 11/2017.
TEST_F(CagedTest, Intermitente) {
    Exec("update QRH_EMP_TCOLCON set BDCATEGORIASEFIP = 4, BDCATEGORIACOL = 111 where BDCODEMP = 1 and BDCODCOL = 31");
    const Resultado r = Roda(202602);
    ConfereEstrutura(r);
    const auto l = LinhasDoPis(r, PisZ(31));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(P(l[0], 56, 57), "01");
    EXPECT_EQ(P(l[0], 211, 213), "221");
    EXPECT_EQ(P(l[0], 160, 210), std::string(51, ' ')); // not a driver: no toxicological exam
}

// A professional driver (CBO 782310) admitted from 09/2017 on carries his toxicological exam at 160-210:
// code (17), day (8), laboratory CNPJ (14), state (2), CRM (10); pending or refused exams write their word;
// without an exam, 51 blanks and an error entry.
TEST_F(CagedTest, ExameToxicologicoDoMotorista) {
    Exec("insert into QRH_FUNCOES_TFUC (BDCODPLAFUC, BDCODTFUC, BDDESCTFUC, BDCODCBO) values (1, 99, 'Motorista de "
         "caminhão', 782310)");
    Exec("update QRH_EMP_TCOLCON set BDCODTFUC = 99 where BDCODEMP = 1 and BDCODCOL = 31");
    const Resultado sem = Roda(202602);
    auto l = LinhasDoPis(sem, PisZ(31));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(P(l[0], 131, 136), "782310");
    EXPECT_EQ(P(l[0], 160, 210), std::string(51, ' '));
    EXPECT_TRUE(Tem(sem.inconsistencias, "Empresa: 1, colaborador: 31. Não possui lançamento de exame toxicológico."));

    Exec(
        "insert into QRH_EMP_TEXAMETOX (BDCODEMP, BDCODCOL, BDTIPOMOVEXAME, BDDTEXAME, BDCODEXAME, BDCNPJLAB, BDCODUF, "
        "BDCRM) values (1, 31, 0, '2026-02-10', 'TX123456789', '11.222.333/0001-81', 35, '123456')");
    l = LinhasDoPis(Roda(202602), PisZ(31));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(P(l[0], 160, 210), "000000TX123456789"
                                 "10022026"
                                 "11222333000181"
                                 "SP"
                                 "0000123456");
    Exec("update QRH_EMP_TEXAMETOX set BDPENDENTEEXAME = 'TRUE' where BDCODCOL = 31");
    l = LinhasDoPis(Roda(202602), PisZ(31));
    EXPECT_EQ(P(l.at(0), 160, 176), "PENDENTE000000000");
    Exec("update QRH_EMP_TEXAMETOX set BDPENDENTEEXAME = 'FALSE', BDRECUSAEXAME = 'TRUE' where BDCODCOL = 31");
    l = LinhasDoPis(Roda(202602), PisZ(31));
    EXPECT_EQ(P(l.at(0), 160, 176), "RECUSA00000000000");
}

// The correction file re-sends listed movements of earlier months as X lines with the kind of
// correction (122) and the movement's month (123-128); a movement of the file's own month is an error
// entry, its line still written.
TEST_F(CagedTest, ArquivoDeAcerto) {
    Rescisao(4, "2026-01-20", 13);
    Exec("insert into QRH_EMP_TACERTOCAGED (BDCODEMP, BDCODCOL, BDCOMPACCAGED, BDTIPOCAGEDACCAGED, BDCOMPCAGED, "
         "BDTIPOMOVACCAGED) values (1, 4, 202603, 0, 202601, 1)");
    Exec("insert into QRH_EMP_TACERTOCAGED (BDCODEMP, BDCODCOL, BDCOMPACCAGED, BDTIPOCAGEDACCAGED, BDCOMPCAGED, "
         "BDTIPOMOVACCAGED) values (1, 31, 202602, 1, 202602, 0)");
    const Resultado r = Roda(202603, {.acerto = true});
    ConfereEstrutura(r);
    EXPECT_TRUE(r.caminho.ends_with("Acerto.M03")) << r.caminho;
    ASSERT_EQ(r.linhas.size(), 4u);
    EXPECT_EQ(r.linhas[2][0], 'X');
    EXPECT_EQ(P(r.linhas[2], 66, 69), "4020");
    EXPECT_EQ(P(r.linhas[2], 122, 128), "1012026");
    EXPECT_FALSE(Tem(r.inconsistencias, "não pode ser a mesma"));

    const Resultado mesmoMes = Roda(202602, {.acerto = true});
    ASSERT_EQ(mesmoMes.linhas.size(), 4u);
    EXPECT_EQ(P(mesmoMes.linhas[2], 122, 128), "2022026");
    EXPECT_TRUE(Tem(mesmoMes.inconsistencias, "A competência informada no lançamento do acerto não pode ser a mesma "
                                              "da admissão e/ou rescisão. Empresa: 1. Colaborador: 31"));
}

// An office with an establishment without movement: with the option, its B line alone between the others,
// counted among the establishments of record A; without it, left out.
TEST_F(CagedTest, EstabelecimentoSemMovimento) {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDNOMFANTASIA, BDCNPJEMP, BDCODMATRIZ) values (2, 'Boa Vista "
         "Filial "
         "Sumaré', 'Boa Vista Sumaré', '12.345.678/0003-57', 1)");
    Exec(
        "insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP, BDSITEMP, BDCODCONT, BDNOMREDUZEMP, BDCEPEMP) values "
        "(2, 201901, 'Boa Vista Filial Sumaré', 'FALSE', 1, 'Boa Vista Sumaré', '13170-000')");
    Exec("insert into QRH_EMP_TCAGED (BDCODEMP) values (2)");
    const Resultado sem = Roda(202602);
    EXPECT_EQ(std::count_if(sem.linhas.begin(), sem.linhas.end(), [](const std::string &l) { return l[0] == 'B'; }), 1);
    const Resultado com = Roda(202602, {.semMovimento = true});
    ConfereEstrutura(com);
    ASSERT_EQ(com.linhas.size(), 5u); // A, B (1), C, B (2), Z
    EXPECT_EQ(P(com.linhas[3], 1, 1), "B");
    EXPECT_EQ(P(com.linhas[3], 3, 16), "12345678000357");
    EXPECT_EQ(P(com.linhas[0], 139, 148), "0000200001");
    EXPECT_EQ(LinhasDe("select BDCODEMP, BDTOTMOVEXPCAGED from QRH_BASE_TEXPCAGED order by 1").size(), 2u);
}

// A second run of the same month replaces the establishment rows of the first; the line rows are added.
TEST_F(CagedTest, SegundaExecucaoSubstituiOsEstabelecimentos) {
    Roda(202602);
    Roda(202602);
    EXPECT_EQ(LinhasDe("select count(*) from QRH_BASE_TEXPCAGED"), std::vector<std::string>{"1"});
    EXPECT_EQ(LinhasDe("select count(*) from QRH_EMP_TEXPCAGED"), std::vector<std::string>{"2"});
}

TEST(CagedRegistros, EnderecoDe40Caracteres) {
    EXPECT_EQ(caged::Endereco40("Rua", "Taquari", "", ""), caged::Dir("Rua Taquari, SN", 40));
    EXPECT_EQ(caged::Endereco40("Rua", "Taquari", "S/N", ""), caged::Dir("Rua Taquari, SN", 40));
    const std::string e =
        caged::Endereco40("Avenida", "Presidente Juscelino Kubitschek de Oliveira", "1234", "bloco B sala 1201");
    // The street keeps 40 - len("Avenida" + " " + ", 1234" + ", bloco B sala 1201") = 40 - 33 = 7 characters.
    EXPECT_EQ(e, "Avenida Preside, 1234, bloco B sala 1201");
}

TEST(CagedRegistros, Windows1252) {
    EXPECT_EQ(caged::ParaWindows1252("Conceição €"), std::string("Concei\xE7\xE3o \x80"));
    EXPECT_EQ(caged::ParaWindows1252("日"), "?");
}

TEST_F(CagedTest, NomeDoArquivo) {
    TComponent dono;
    auto *referencia = new TEdit_Date_Padrao_JOV(&dono);
    referencia->SetDate(PrimeiroDiaMes(202605));
    auto *arquivo = new TEdit_Diretorio_Padrao_JOV(&dono);
    const std::string base = TestDatabase::ScratchPath("nome");
    arquivo->Text = base + "/jov.caged/";
    TExportacaoCagedDBMGR *c = TExportacaoCagedDBMGR::CreateMgr(&dono);
    c->SetReferencia(referencia);
    c->FArquivo = arquivo;
    EXPECT_EQ(c->GetNomeArquivoCaged("ESC00012"), base + "/jov.caged/ESC00012/Caged.M05");
    EXPECT_TRUE(fs::is_directory(base + "/jov.caged/ESC00012"));
}

} // namespace caged_teste
} // namespace folha::test
