// The entries of the stored 13th salary, its advance and its complement: the cost centre and the
// real-estate development they carry, the successor company of the service taker, their history
// texts, and the same entries again when the stored results are re-posted.
#include "DecimoTerceiroTeste.h"

#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovconn/uProcessoTolvo.h"

namespace folha::test {
namespace {

//! One kind as the tests store and re-post it.
struct Tipo13 {
    Kind13 kind;
    int ref;
    const char *fgts;     //!< the FGTS configuration key
    const char *vinculos; //!< the link table of the FGTS entries
};
const Tipo13 kTipos[] = {
    {Kind13::Adiantamento, 202511, "FGTSAD13SEFIP", "TOL_QRHF_EMP_TFGTS_A13"},
    {Kind13::Salario, 202512, "FGTS13SSEFIP", "TOL_QRHF_EMP_TFGTS_13"},
    {Kind13::Complemento, 202512, "FGTSC13SEFIP", "TOL_QRHF_EMP_TFGTS_C13"},
};

//! Re-posts the kind's stored results of the month with a reading manager; answers how many.
int Recontabiliza(Kind13 k, int ref, TInconsistencias_JOV &lista) {
    std::unique_ptr<TCalculoPadraoMGR> m;
    switch (k) {
    case Kind13::Salario:
        m.reset(T13SalarioMGR::CreateMgr(nullptr));
        break;
    case Kind13::Complemento:
        m.reset(TComp13SalMGR::CreateMgr(nullptr));
        break;
    default:
        m.reset(TAd13SalarioMGR::CreateMgr(nullptr));
        break;
    }
    return m->ReContabiliza(PrimeiroDiaMes(ref), UltimoDiaMes(ref), 1, 0, &lista);
}

class Contabilizacao13Test : public DecimoTerceiroTest {
protected:
    Contabilizacao13Test() {
        // Employee 1 is charged to cost centre 3 (Administração), employee 2 to cost centre 2 (Produção).
        itens = {{1, {{1, R(1925.00)}, {17, R(-144.38)}}}, {2, {{1, R(2310.00)}, {17, R(-173.25)}}}};
        for (int c : {1, 2}) {
            TResultado13Salario &r = resultados[c];
            r.Liquido = r.LiquidoAd13 = c == 1 ? R(1780.62) : R(2136.75);
            r.Proventos = c == 1 ? R(1925.00) : R(2310.00);
            r.ValFGTS13 = c == 1 ? R(154.00) : R(184.80);
            r.Ref13Salario = 202512;
            r.MesesTrab = 11;
        }
    }
    //! The development 77 of cost centre 3 from prRefIni to prRefFim (0: open).
    void Empreendimento(int prRefIni, int prRefFim) {
        Exec("INSERT INTO QEF_EMP_TCADEMPREENDIMENTO (BDCODEMP, BDCODEMPREENDIMENTO, BDNOMEEMPREENDIMENTO, "
             "BDCODCENTRO, BDCODTPCC, BDREFINI, BDREFFIM) VALUES (1, 77, 'Residencial Boa Vista', 1, 3, " +
             std::to_string(prRefIni) + ", " + (prRefFim ? std::to_string(prRefFim) : "NULL") + ")");
    }
    //! The configuration entry's debit (D) or credit (C) account kept per development.
    void PorEmpreendimento(const std::string &prChave, char prLado) {
        Exec(std::string("UPDATE TCONF_CONTAS_ONLINE_CHAVES SET BDCONTAEMPREENDIMENTO") + prLado +
             " = 'TRUE' WHERE BDCODPLANOONLINE = 1 AND BDCHAVECONFIG = '" + prChave + "'");
    }
    //! The company posts by participation-account company: the taker of cost centre 3 is SCP 9's.
    void Sucessora() {
        Exec("UPDATE TEMPRESAS_REF SET BDCONTABILIZASCP = 'TRUE' WHERE BDCODEMP = 1");
        Exec("INSERT INTO QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM, BDNOMETOM) VALUES (1, 3, "
             "'12.345.678/0001-90', 'Construtora Horizonte')");
        Exec("INSERT INTO TEMPRESAS_SCP (BDCODEMP, BDCODEMPSCP, BDIDENTIFICACAOSCP, BDDATAINICIAL) VALUES (1, 9, "
             "'12.345.678/0001-90', '2025-01-01')");
    }
    //! The FGTS entries of the kind: employee, value, cost centres, developments, successor company.
    std::vector<std::string> LancamentosFGTS(const Tipo13 &t) {
        return Linhas(std::string("select L.BDCODCOL, T.BDVALOR, T.BDCCDEBITO, T.BDCCCREDITO, T.BDCODEMPREENDIMENTOD, "
                                  "T.BDCODEMPREENDIMENTOC, L.BDCODEMPSUC from ") +
                      t.vinculos + " L join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = L.BDCHAVE order by L.BDCODCOL");
    }
};

TEST_F(Contabilizacao13Test, EachSideWithAnAccountCarriesTheCostCentreAndTheDevelopmentWhenTheAccountIsKeptPerDevelopment) {
    Empreendimento(202501, 0);
    for (const Tipo13 &t : kTipos) {
        PorEmpreendimento(t.fgts, 'D');
    }
    // The salary item: the credit (21101) is kept per development, the debit (31101) is not.
    PorEmpreendimento("02.004.000000001.0.001.0.0", 'C');
    for (const Tipo13 &t : kTipos) {
        SCOPED_TRACE(t.fgts);
        Calcula(t.kind, t.ref);
        ASSERT_EQ(calc->Postados, (std::vector<bool>{true, true})) << lista.Count();
        EXPECT_EQ(LancamentosFGTS(t), (std::vector<std::string>{"1|154|3|3|77|0|1", "2|184.8|2|2|0|0|1"}));
    }
    EXPECT_EQ(Linhas("select T.BDCONTADEBITO, T.BDCONTACREDITO, T.BDCCDEBITO, T.BDCCCREDITO, T.BDCODEMPREENDIMENTOD, "
                     "T.BDCODEMPREENDIMENTOC from TOL_QRHF_EMP_TVERBA_A13 L join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = "
                     "L.BDCHAVE where L.BDCODVER = 1 order by L.BDCODCOL"),
              (std::vector<std::string>{"31101|21101|3|3|0|77", "31101|21101|2|2|0|0"}));
}

TEST_F(Contabilizacao13Test, ADevelopmentOutsideItsMonthsIsNotCarried) {
    struct Caso {
        int ini, fim;
        const char *esperado;
    };
    const Caso casos[] = {{202501, 202510, "0"}, {202512, 0, "0"}, {202511, 202511, "77"}};
    PorEmpreendimento("FGTSAD13SEFIP", 'D');
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.ini) + ".." + std::to_string(c.fim));
        Exec("DELETE FROM QEF_EMP_TCADEMPREENDIMENTO");
        Empreendimento(c.ini, c.fim);
        Calcula(Kind13::Adiantamento, 202511, "BDCODCOL = 1");
        EXPECT_EQ(Linhas("select T.BDCODEMPREENDIMENTOD from TOL_QRHF_EMP_TFGTS_A13 L join QSUC_EMPRESAS_TLAN T on "
                         "T.BDCHAVE = L.BDCHAVE"),
                  (std::vector<std::string>{c.esperado}));
    }
}

TEST_F(Contabilizacao13Test, TheTakersSuccessorCompanyReachesTheLinksAndRePostingGivesTheSameEntries) {
    Empreendimento(202501, 0);
    Sucessora();
    for (const Tipo13 &t : kTipos)
        PorEmpreendimento(t.fgts, 'D');
    for (const Tipo13 &t : kTipos) {
        SCOPED_TRACE(t.fgts);
        Calcula(t.kind, t.ref);
        ASSERT_EQ(calc->Postados, (std::vector<bool>{true, true})) << lista.Count();
        // Employee 1's cost centre is the taker of SCP 9: its entries belong to that company.
        const std::vector<std::string> antes = LancamentosFGTS(t);
        EXPECT_EQ(antes, (std::vector<std::string>{"1|154|3|3|77|0|9", "2|184.8|2|2|0|0|1"}));
        const std::string sucessoras = std::string("select L.BDCODCOL, L.BDCODEMPSUC from ") +
                                       (t.kind == Kind13::Adiantamento ? "TOL_QRHF_EMP_TVERBA_A13"
                                        : t.kind == Kind13::Salario    ? "TOL_QRHF_EMP_TVERBA_13"
                                                                       : "TOL_QRHF_EMP_TVERBA_C13") +
                                       " L where L.BDCODVER = 1 order by L.BDCODCOL";
        EXPECT_EQ(Linhas(sucessoras), (std::vector<std::string>{"1|9", "2|1"}));
        // The re-posting reads the taker, the successor and the development from the stored result.
        TInconsistencias_JOV inconsistencias;
        EXPECT_EQ(Recontabiliza(t.kind, t.ref, inconsistencias), 2) << inconsistencias.Count();
        EXPECT_EQ(LancamentosFGTS(t), antes);
        EXPECT_EQ(Linhas(sucessoras), (std::vector<std::string>{"1|9", "2|1"}));
    }
}

TEST_F(Contabilizacao13Test, TheHistoryOfAnEntryNamesTheKindTheMonthAndTheEmployee) {
    for (const Tipo13 &t : kTipos)
        Exec(std::string("UPDATE TCONF_CONTAS_ONLINE_CHAVES SET BDCOMPHIST = '*TIPCALCULO|*ANO|*REF|*CODCOL|*NOMECOL|"
                         "*TIPOFGTSCALC' WHERE BDCODPLANOONLINE = 1 AND BDCHAVECONFIG = '") +
             t.fgts + "'");
    Exec("UPDATE TCONF_CONTAS_ONLINE_CHAVES SET BDCOMPHIST = '*VERBA - *DESCVERBA (*TIPCALCULO *REF)' WHERE "
         "BDCODPLANOONLINE = 1 AND BDCHAVECONFIG = '02.004.000000001.0.001.0.0'");
    // Only the complement's history knows the year.
    const std::map<Kind13, std::vector<std::string>> esperado{
        {Kind13::Adiantamento,
         {"Adiantamento de 13º salário|*ANO|11/2025|1|Ana Paula Ferreira|adiantamento 13º",
          "1 - Salário mensal (Adiantamento de 13º salário 11/2025)"}},
        {Kind13::Salario, {"13º salário|*ANO|12/2025|1|Ana Paula Ferreira|13º", "1 - Salário mensal (13º salário 12/2025)"}},
        {Kind13::Complemento,
         {"Complemento de 13º salário|2025|12/2025|1|Ana Paula Ferreira|Complemento 13º",
          "1 - Salário mensal (Complemento de 13º salário 12/2025)"}},
    };
    for (const Tipo13 &t : kTipos) {
        SCOPED_TRACE(t.fgts);
        Calcula(t.kind, t.ref, "BDCODCOL = 1");
        const std::string verbas = t.kind == Kind13::Adiantamento ? "TOL_QRHF_EMP_TVERBA_A13"
                                   : t.kind == Kind13::Salario    ? "TOL_QRHF_EMP_TVERBA_13"
                                                                  : "TOL_QRHF_EMP_TVERBA_C13";
        const std::vector<std::string> fgts = Linhas(std::string("select T.BDCOMPLEMENTO from ") + t.vinculos +
                                                     " L join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = L.BDCHAVE");
        const std::vector<std::string> verba = Linhas("select T.BDCOMPLEMENTO from " + verbas +
                                                      " L join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = L.BDCHAVE where "
                                                      "L.BDCODVER = 1");
        ASSERT_EQ(fgts.size(), 1u);
        ASSERT_EQ(verba.size(), 1u);
        EXPECT_EQ((std::vector<std::string>{fgts[0], verba[0]}), esperado.at(t.kind));
    }
}

TEST_F(Contabilizacao13Test, AResultStoredByTheBackgroundServiceIsFlaggedAutomatic) {
    struct Servico {
        Servico() { TProcessoTolvo::SetServiceTolvo(true); }
        ~Servico() { TProcessoTolvo::SetServiceTolvo(false); }
    };
    {
        Servico servico;
        for (const Tipo13 &t : kTipos)
            Calcula(t.kind, t.ref, "BDCODCOL = 1");
    }
    Calcula(Kind13::Adiantamento, 202511, "BDCODCOL = 2");
    EXPECT_EQ(Linhas("select BDCODCOL, BDFOLHAAUTOMATICA from QRHF_EMP_TA13SAL order by BDCODCOL"),
              (std::vector<std::string>{"1|TRUE", "2|FALSE"}));
    EXPECT_EQ(Linhas("select BDFOLHAAUTOMATICA from QRHF_EMP_T13SAL union all select BDFOLHAAUTOMATICA from "
                     "QRHF_EMP_TC13SAL"),
              (std::vector<std::string>{"TRUE", "TRUE"}));
}

TEST(ObjetosJOVTest, MonthTextsAndCalculationTypes) {
    EXPECT_EQ(TDateTime_JOV::GetRefComBarras(202503), "03/2025");
    EXPECT_EQ(TDateTime_JOV::GetRefComBarras(202512), "12/2025");
    // Months between references, both counted, across a year; none when the end comes first.
    EXPECT_EQ(TDateTime_JOV::GetMesesReferenciaIni_para_RefFim(202503, 202512), 10);
    EXPECT_EQ(TDateTime_JOV::GetMesesReferenciaIni_para_RefFim(202411, 202502), 4);
    EXPECT_EQ(TDateTime_JOV::GetMesesReferenciaIni_para_RefFim(202503, 202502), 0);
    EXPECT_EQ(TDateTime_JOV::GetMesExtenso(3, false), "Março");
    EXPECT_EQ(TDateTime_JOV::GetMesExtenso(9, true), "Set");
    EXPECT_EQ(TDateTime_JOV::GetMesExtenso(13, true), "");
    EXPECT_EQ(TPreencheCombosJOV::GetDescTipoFolha(1), "Folha normal");
    EXPECT_EQ(TPreencheCombosJOV::GetDescTipoFolha(5), "Complemento de 13º salário");
    EXPECT_EQ(TPreencheCombosJOV::GetDescTipoFolha(11), "");
}

} // namespace
} // namespace folha::test
