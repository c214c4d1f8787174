// The posting and the tax-book rows of a self-employed service, stored on the demo database and read back,
// and the registers of the items included and excluded for a worker.
//
// Marcos Antônio Ribeiro's first service of January 2026 (4,000.00 on 15/01, ISS 2 %, another link with an
// INSS base of 6,000.00): INSS (8,475.55 − 6,000.00) × 11 % = 272.31, IR 0, ISS 4,000.00 × 2 / 100 = 80.00,
// net 4,000.00 − 272.31 − 80.00 = 3,647.69. The demo company posts each amount on both sides (the service
// 31101/21101, INSS 21101/21102, ISS 21101/21108, net 21101/11101): the batch's debits and credits are
// each 4,000.00 + 272.31 + 80.00 + 3,647.69 = 8,000.00. The record keeps the service's earnings (4,000.00)
// and deductions (272.31 + 80.00 = 352.31), which its consultation and the export to the other HR system read
// as the gross income.
#include "payroll/other/selfemployed/uCalculoAutonomoDBMGR.h"
#include "payroll/other/selfemployed/uCalculoServicoAutonomo.h"
#include "payroll/other/selfemployed/uLancamentoVerbasAutonomosDBMGR.h"
#include "payroll/other/selfemployed/uServicosAutonomos.h"
#include "payroll/other/selfemployed/uTipoFolhaAutonomo.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uEditVerbaSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStrings_Padrao_JOV_Unificado.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEditColCon.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha::test {
namespace {

using namespace folha::currency_literals;

class AutonomoContabilizacaoTest : public DemoDatabaseTest {};

const std::string kLancamentos =
    "select count(*), coalesce(sum(l.BDDEBITO), 0), coalesce(sum(l.BDCREDITO), 0) from QSUC_EMPRESAS_TLAN l where "
    "l.BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TCALC_AUT where BDCODTER = 1180 and BDCODSERV = 1) or l.BDCHAVE "
    "in (select BDCHAVE from TOL_QRHF_EMP_TVERBA_AUT where BDCODTER = 1180 and BDCODSERV = 1)";

// The record keeps the earnings and deductions, and the tax books the incomplete invoice: its movement with its first
// status, its item (nature 1933000: the service's city is in the company's state; ISS 4,000.00 × 2 / 100 =
// 80.00) and its withholdings.
TEST_F(AutonomoContabilizacaoTest, ORegistroGuardaOLoteEOLivroFiscalANotaIncompleta) {
    Exec("update QRH_BASE_TSERVTERC set BDHORASERV = '14:30:00' where BDCODEMP = 1 and BDCODTER = 1180 and "
         "BDCODSERV = 1");
    TCalculoServicoAutonomo calc;
    calc.CalculaEGrava(1, 1180, 1);
    // The record keeps the service's hour, which orders the services of a date.
    EXPECT_EQ(LinhasDe("select substring(cast(BDHORASERV as varchar(13)) from 1 for 8), BDFOLHAAUTOMATICA, "
                       "BDVERSAOCALC from QRHF_BASE_CALC_TERC where "
                       "BDCODTER = 1180 and BDCODSERV = 1"),
              std::vector<std::string>{"14:30:00|FALSE|1"});
    EXPECT_EQ(LinhasDe("select cast(BDCREDITOSERV as numeric(18,2)), cast(BDDEBITOSERV as numeric(18,2)) from "
                       "QRHF_BASE_CALC_TERC where BDCODEMP = 1 and BDCODTER = 1180 and BDCODSERV = 1"),
              std::vector<std::string>{"4000|352.31"});
    EXPECT_EQ(LinhasDe(kLancamentos), std::vector<std::string>{"4|8000|8000"});
    const std::string livro =
        "select m.BDTIPLAN, m.BDCODTIPO, m.BDCODSITNF, m.BDCODSTATUSLAN, m.BDREFLAN, cast(m.BDVALORNOTA as "
        "numeric(18,2)), i.BDORDEM, i.BDCODNAT, cast(i.BDVLRCONTAB as numeric(18,2)), cast(i.BDBCISSSER as "
        "numeric(18,2)), cast(i.BDALIQREDISSSER as numeric(18,2)), cast(i.BDVLRISSSER as numeric(18,2)), "
        "cast(r.BDVLRINSS as numeric(18,2)), cast(r.BDVLRIR as numeric(18,2)), cast(r.BDISSRET as numeric(18,2)), "
        "t.BDORIGEM from TOL_QEF_EMP_TSERAUTOFOLHA t join QEF_EMP_TMOVSER m on (m.BDCODEMP = t.BDCODEMP and "
        "m.BDCHAVE = t.BDCHAVEEF) join QEF_EMP_TMOVSERITENS i on (i.BDCODEMP = t.BDCODEMP and i.BDCHAVE = "
        "t.BDCHAVEEF and i.BDORDEM = t.BDORDEMEF) join QEF_EMP_TMOVSERRET r on (r.BDCODEMP = t.BDCODEMP and "
        "r.BDCHAVE = t.BDCHAVEEF) where t.BDCODEMP = 1 and t.BDCODTERRH = 1180 and t.BDCHAVERH = 1";
    const std::vector<std::string> esperado{"1|200|0|3|202601|4000|1|1933000|4000|4000|2|80|272.31|0|80|1"};
    EXPECT_EQ(LinhasDe(livro), esperado);
    EXPECT_EQ(LinhasDe("select s.BDORDEMSTATUS, s.BDCODUSU, s.BDCODTIPO, s.BDCODSTATUSLAN, s.BDJUSTIFICATIVA, "
                       "s.BDREADONLY, s.BDCODORISTATUS, s.BDCODJUS from QEF_EMP_TMOVSERSTATUS s join "
                       "TOL_QEF_EMP_TSERAUTOFOLHA t on (t.BDCODEMP = s.BDCODEMP and t.BDCHAVEEF = s.BDCHAVE) where "
                       "t.BDCODTERRH = 1180 and t.BDCHAVERH = 1"),
              std::vector<std::string>{"1|0|200|3|Nota incompleta lançada pela folha de pagamento|TRUE|6|25"});
    // Stored again: the same movement, the same four entries.
    calc.CalculaEGrava(1, 1180, 1);
    EXPECT_EQ(LinhasDe(livro), esperado);
    EXPECT_EQ(LinhasDe("select count(*) from QEF_EMP_TMOVSER"), std::vector<std::string>{"1"});
    EXPECT_EQ(LinhasDe(kLancamentos), std::vector<std::string>{"4|8000|8000"});
    // A second service invoiced on the same document (101) gets a movement of its own with the first one's
    // origin.
    Exec("update TOL_QEF_EMP_TSERAUTOFOLHA set BDORIGEM = 5 where BDCODTERRH = 1180 and BDCHAVERH = 1");
    Exec("update QRH_BASE_TSERVTERC set BDNRDOC = '101' where BDCODEMP = 1 and BDCODTER = 1180 and BDCODSERV = 2");
    calc.CalculaEGrava(1, 1180, 2);
    EXPECT_EQ(LinhasDe("select t.BDCHAVERH, t.BDORIGEM, m.BDNUMDOCINI from TOL_QEF_EMP_TSERAUTOFOLHA t join "
                       "QEF_EMP_TMOVSER m on (m.BDCODEMP = t.BDCODEMP and m.BDCHAVE = t.BDCHAVEEF) where "
                       "t.BDCODTERRH = 1180 order by 1"),
              (std::vector<std::string>{"1|5|101", "2|5|101"}));
}

// A service charged to a cost centre (3) whose taker has a participation-account company (9) the company
// posts by: its entries carry the cost centre on each side with an account and belong to company 9, as
// stored and as posted again.
TEST_F(AutonomoContabilizacaoTest, OServicoDoTomadorVaiParaASucessoraComSeuCentroDeCusto) {
    Exec("update TEMPRESAS_REF set BDCONTABILIZASCP = 'TRUE' where BDCODEMP = 1");
    Exec("insert into QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM, BDNOMETOM) values (1, 3, "
         "'12.345.678/0001-90', 'Construtora Horizonte')");
    Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODEMPSCP, BDIDENTIFICACAOSCP, BDDATAINICIAL) values (1, 9, "
         "'12.345.678/0001-90', '2025-01-01')");
    Exec("update QRH_BASE_TSERVTERC set BDCODCENTRO = 1, BDCODTPCC = 3 where BDCODEMP = 1 and BDCODTER = 1180 and "
         "BDCODSERV = 1");
    TCalculoServicoAutonomo().CalculaEGrava(1, 1180, 1);
    const std::string sql = "select distinct t.BDCODEMPSUC, l.BDCCDEBITO, l.BDCCCREDITO from TOL_QRHF_EMP_TCALC_AUT t "
                            "join QSUC_EMPRESAS_TLAN l on l.BDCHAVE = t.BDCHAVE where t.BDCODTER = 1180 and "
                            "t.BDCODSERV = 1 union select distinct t.BDCODEMPSUC, l.BDCCDEBITO, l.BDCCCREDITO from "
                            "TOL_QRHF_EMP_TVERBA_AUT t join QSUC_EMPRESAS_TLAN l on l.BDCHAVE = t.BDCHAVE where "
                            "t.BDCODTER = 1180 and t.BDCODSERV = 1";
    EXPECT_EQ(LinhasDe(sql), std::vector<std::string>{"9|3|3"});
    TInconsistencias_JOV lista;
    EXPECT_EQ(TipoDeFolhaAutonomo().Recontabiliza(1, 202601, 202601, lista), 1);
    EXPECT_EQ(LinhasDe(sql), std::vector<std::string>{"9|3|3"});
    EXPECT_EQ(LinhasDe(kLancamentos), std::vector<std::string>{"4|8000|8000"});
}

// An item whose entry has no account is left out of the posting (informative only): the service is stored
// with the other three entries, 4,000.00 + 272.31 + 3,647.69 = 7,920.00 on each side. An entry with a debit
// and no credit leaves the batch unbalanced (8,000.00 against 7,920.00): the recalculation stores nothing,
// and the service keeps its earlier record, entries and tax-book rows.
TEST_F(AutonomoContabilizacaoTest, LoteQueNaoFechaNaoGravaNada) {
    std::string entradasIss;
    for (const std::string &k : LinhasDe("select BDCHAVE from TCONF_CONTAS_ONLINE_CHAVES where BDCONTACREDITO = 21108"))
        entradasIss += (entradasIss.empty() ? "" : ",") + k;
    ASSERT_FALSE(entradasIss.empty());
    Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTADEBITO = 0, BDCONTACREDITO = 0 where BDCHAVE in (" +
         entradasIss + ")");
    TCalculoServicoAutonomo().CalculaEGrava(1, 1180, 1);
    EXPECT_EQ(LinhasDe(kLancamentos), std::vector<std::string>{"3|7920|7920"});
    EXPECT_EQ(LinhasDe("select cast(BDCREDITOSERV as numeric(18,2)) from QRHF_BASE_CALC_TERC where BDCODTER = 1180 "
                       "and BDCODSERV = 1"),
              std::vector<std::string>{"4000"});

    Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTADEBITO = 21101 where BDCHAVE in (" + entradasIss + ")");
    const std::string guardado = "select cast(BDLIQUIDO as numeric(18,2)), cast(BDCREDITOSERV as numeric(18,2)) "
                                 "from QRHF_BASE_CALC_TERC where BDCODTER = 1180 and BDCODSERV = 1";
    Exec("update QRH_BASE_TSERVTERC set BDVALORSERV = 5000 where BDCODEMP = 1 and BDCODTER = 1180 and BDCODSERV = 1");
    try {
        TCalculoServicoAutonomo().CalculaEGrava(1, 1180, 1);
        ADD_FAILURE() << "gravado com o lote desequilibrado";
    } catch (const EDadosInvalidos &e) {
        EXPECT_NE(std::string(e.what()).find("não confere"), std::string::npos) << e.what();
    }
    EXPECT_EQ(LinhasDe(guardado), std::vector<std::string>{"3647.69|4000"});
    EXPECT_EQ(LinhasDe(kLancamentos), std::vector<std::string>{"3|7920|7920"});
    EXPECT_EQ(LinhasDe("select count(*) from TOL_QEF_EMP_TSERAUTOFOLHA where BDCODTERRH = 1180"),
              std::vector<std::string>{"1"});
}

// The deletion of a period's records compares each record's service key (EMPAUTSERV) with those of the
// services rendered in the period: of Marcos's services of 15/01 and 28/01, only the second falls in
// 20/01..31/01. A deletion without a company is refused.
TEST_F(AutonomoContabilizacaoTest, ExclusaoDoPeriodoPelaChaveDoServico) {
    TCalculoServicoAutonomo calc;
    calc.CalculaEGrava(1, 1180, 1);
    calc.CalculaEGrava(1, 1180, 2);
    EXPECT_EQ(LinhasDe("select BDEMPAUTSERV from EMPAUTSERV(1, 1180, 2)"), std::vector<std::string>{"1.1180.2"});
    auto mgr = TCalculoAutonomoMGR::CreateMgr(nullptr, false);
    ConexaoAtual()->StartTransaction();
    EXPECT_EQ(mgr->ProcessoExclusao(1, 0, 0, TDateTime::EncodeDate(2026, 1, 20), TDateTime::EncodeDate(2026, 1, 31)),
              1);
    ConexaoAtual()->Commit();
    EXPECT_EQ(LinhasDe("select BDCODSERV from QRHF_BASE_CALC_TERC where BDCODTER = 1180 order by 1"),
              std::vector<std::string>{"1"});
    EXPECT_THROW(mgr->ProcessoExclusao(0, 1180, 0, TDateTime(), TDateTime()), EDadosInvalidos);
}

// The registers of included and excluded items: the duplicate check compares a new row (key 0) with every
// row of the worker, item and start, and an edited row with the others only; the launch screen's list is of
// the worker of the master edit (none: worker 0); the calculation's load takes a condition written on
// BDCODCOL, in any case, for the worker, and an empty one for every row.
TEST_F(AutonomoContabilizacaoTest, RegistrosDeVerbasIncluidasEExcluidas) {
    const TDateTime jan = TDateTime::EncodeDate(2026, 1, 1);
    ConexaoAtual()->StartTransaction();
    GravaVerbaTerceiro(1180, 6, true, jan, TDateTime::EncodeDate(2026, 1, 31), "500.00");
    GravaVerbaTerceiro(1180, 1184, false, jan, TDateTime(), "");
    GravaVerbaTerceiro(1181, 6, true, jan, TDateTime(), "");
    ConexaoAtual()->Commit();
    const int chave = std::stoi(LinhasDe("select BDCHAVE from QRHF_BASE_TVSTER where BDCODTER = 1180").at(0));

    TLancamentoVerbasSimAutonomosMGR sim;
    EXPECT_EQ(sim.ExisteRegistro(1, 1, 2026, 6, 1180, 0), chave);
    EXPECT_EQ(sim.ExisteRegistro(1, 1, 2026, 6, 1180, chave), 0);
    EXPECT_EQ(sim.ExisteRegistro(2, 1, 2026, 6, 1180, 0), 0);
    TLancamentoVerbasNaoAutonomosMGR nao;
    EXPECT_NE(nao.ExisteRegistro(1, 1, 2026, 1184, 1180, 0), 0);
    EXPECT_EQ(nao.ExisteRegistro(1, 1, 2026, 6, 1180, 0), 0);

    TEdit_ColCon mestre;
    mestre.SetSelecao({1180});
    sim.getConsulta(&mestre);
    EXPECT_EQ(LinhasDe(sim, {"BDCODVER", "BDDIAINI", "BDMESINI", "BDANOINI", "BDDIAFIM", "BDMESFIM", "BDANOFIM"}),
              std::vector<std::string>{"6|1|1|2026|31|1|2026"});
    sim.getConsulta(nullptr);
    EXPECT_TRUE(sim.Eof());

    sim.SelectCalc("bdcodcol = 1180");
    ASSERT_EQ(sim.Vigentes(1180, TDateTime::EncodeDate(2026, 1, 15)).size(), 1u);
    EXPECT_EQ(sim.Vigentes(1180, TDateTime::EncodeDate(2026, 1, 15))[0].Formula, "500.00");
    EXPECT_TRUE(sim.Vigentes(1180, TDateTime::EncodeDate(2026, 2, 1)).empty());
    EXPECT_TRUE(sim.Vigentes(1181, TDateTime::EncodeDate(2026, 1, 15)).empty());
    sim.SelectCalc("");
    EXPECT_EQ(sim.Vigentes(1181, TDateTime::EncodeDate(2026, 3, 15)).size(), 1u);

    const auto lista = ConsultaVerbasTerceiro(1180);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_TRUE(lista[0].Incluida);
    EXPECT_EQ(lista[1].CodVer, 1184);
    EXPECT_FALSE(lista[1].Incluida);
    EXPECT_THROW(ConsultaVerbasTerceiro(9999), EDadosInvalidos);

    TEdit_Verba_Search verba;
    verba.SetCodigo(6);
    EXPECT_TRUE(verba.Cadastrada());
    EXPECT_FALSE(verba.Descricao().empty());
    verba.SetCodigo(987654);
    EXPECT_FALSE(verba.Cadastrada());
    EXPECT_THROW(GravaVerbaTerceiro(1180, 987654, true, jan, TDateTime(), ""), EDadosInvalidos);
}

TEST(FloatToStrBD, NumeroComPontoSemZerosAMais) {
    const struct {
        Currency valor;
        const char *texto;
    } casos[] = {{80.00_brl, "80"},
                 {272.31_brl, "272.31"},
                 {Currency::FromRaw(12345), "1.2345"},
                 {-0.50_brl, "-0.5"},
                 {Currency(), "0"}};
    for (const auto &c : casos)
        EXPECT_EQ(TStrings_Padrao_JOV_Unificado::GetFloatToStrBD(c.valor), c.texto);
}

} // namespace
} // namespace folha::test
