// Averaging periods: windows built from the union's averages plan, the months chosen by the range
// rule, the divisor, the correction index and the paid rest on overtime brought to the current salary.
#include "foundation/uCalcPeriodos.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"
#include "support/PeriodoAquisitivoTeste.h"
#include "support/TestDatabase.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

using namespace folha;
using namespace folha::currency_literals;
using T = TTipoCalculoPeriodo;

namespace {

TDateTime D(int y, int m, int d) { return TDateTime::EncodeDate(y, m, d); }

// Demo pay items: 7 overtime 50 % (0.006.0.0), 8 overtime 100 % (0.006.0.1), 9 DSR on overtime
// (0.005.0.2), 6 commissions (0.001.3.0).
class PeriodosTest : public test::DemoDatabaseTest {
protected:
    void SetUp() override {
        using test::Exec;
        // The demo's own plan makes way for the cases' plans.
        for (const char *t : {"QRH_BASE_ITEMS_MEDIASSIND", "QRH_BASE_TMS_CLASS", "QRH_BASE_TTIPOMEDIASIND",
                              "QRH_BASE_TPLANOMEDIASSIND", "QRHF_EMP_TVERBAFN"})
            Exec(std::string("delete from ") + t);
        Exec("insert into QRH_BASE_TPLANOMEDIASSIND (BDCODPMS, BDDESCPMS) values (1, 'Plano de médias')");
        Exec("insert into QRH_BASE_TPLANOMEDIASSIND (BDCODPMS, BDDESCPMS) values (2, 'Plano com o mês')");
        for (int plano = 3; plano <= 5; ++plano)
            Exec("insert into QRH_BASE_TPLANOMEDIASSIND (BDCODPMS, BDDESCPMS) values (" + std::to_string(plano) +
                 ", 'Plano " + std::to_string(plano) + "')");
        // Types: 1 overtime on values (its DSR is type 2), 2 DSR on values, 3 overtime hours (reference).
        Exec("insert into QRH_BASE_TTIPOMEDIASIND values (1, 'Horas extras', 2, 2)");
        Exec("insert into QRH_BASE_TTIPOMEDIASIND values (2, 'DSR horas extras', 2, 0)");
        Exec("insert into QRH_BASE_TTIPOMEDIASIND values (3, 'Horas extras em horas', 1, 0)");
        Exec("insert into QRH_BASE_TMS_CLASS values (1, '0.006')");
        Exec("insert into QRH_BASE_TMS_CLASS values (2, '0.005.0.2')");
        Exec("insert into QRH_BASE_TMS_CLASS values (3, '0.006.0.1.001')");
        // Plan 1: 13th salary, vacation (months of the acquisition period) and notice, 12 months.
        Item(1, 1, 1, -1, 1, 12, 0, 0, 0, "Não");
        Item(1, 2, 0, -1, 1, 12, 0, 0, 1, "Não");
        Item(1, 3, 3, -1, 1, 12, 0, 0, 0, "Não");
        // Plan 5: a notice window of 13 months.
        Item(5, 1, 3, -1, 1, 13, 0, 0, 0, "Não");
        // Plan 2: the 13th-salary window ends with the calculation month; a row for hourly workers
        // (pay type 2) wins over the row for any pay type.
        Item(2, 1, 1, -1, 1, 12, 0, 0, 0, "Sim");
        Item(2, 2, 1, 2, 1, 6, 0, 0, 0, "Sim");
        verbas.reset(TVerbasEmpresaMGR::CreateMgr(nullptr));
        verbas->SelectCalc("BDCODEMP = 1");
        classes.reset(TQRH_BASE_TMS_CLASSMGR::CreateMgr(nullptr));
        classes->Select_Medias();
        contrato.CodEmp = 1, contrato.CodCol = 1, contrato.CodSindicato = 1, contrato.PlanoMedSind = 1;
        contrato.DataAdmissao = D(2020, 1, 1);
        contrato.Referencia = 202512;
    }
    static void Item(int plano, int item, int tipo, int tipocol, int tms, int meses, int range, int tiporange,
                     int medfer, const char *mescalc) {
        test::Exec("insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDTIPOCOLIMS, BDCODSIT, "
                   "BDCODTMS, BDMESESIMS, BDRANGEIMS, BDTIPORANGEIMS, BDMEDFERIMS, BDCONSIDERARMESCALC) values (" +
                   std::to_string(plano) + ", " + std::to_string(item) + ", " + std::to_string(tipo) + ", " +
                   std::to_string(tipocol) + ", 0, " + std::to_string(tms) + ", " + std::to_string(meses) + ", " +
                   std::to_string(range) + ", " + std::to_string(tiporange) + ", " + std::to_string(medfer) + ", '" +
                   mescalc + "')");
    }
    std::unique_ptr<TCalcPeriodos> Periodos() {
        return std::make_unique<TCalcPeriodos>(&contrato, verbas.get(), classes.get());
    }

    std::unique_ptr<TVerbasEmpresaMGR> verbas;
    std::unique_ptr<TQRH_BASE_TMS_CLASSMGR> classes;
    TContratoMedias contrato;
};

struct Janela {
    const char *caso;
    int plano, tipocol, ref;
    TDateTime admissao;
    TTiposCalculoPeriodo tipos;
    T tipo;
    TDateTime inicio, fim;
};

TEST_F(PeriodosTest, ThirteenthSalaryWindows) {
    const Janela casos[] = {
        {"ordinary: the months before the calculation month, not before January",
         1,
         0,
         202512,
         D(2020, 1, 1),
         {T::tcpDecimoTerc},
         T::tcpDecimoTerc,
         D(2025, 1, 1),
         D(2025, 11, 30)},
        {"admitted after the start",
         1,
         0,
         202512,
         D(2025, 3, 10),
         {T::tcpDecimoTerc},
         T::tcpDecimoTerc,
         D(2025, 3, 10),
         D(2025, 11, 30)},
        {"the plan counts the calculation month",
         2,
         0,
         202512,
         D(2020, 1, 1),
         {T::tcpDecimoTerc},
         T::tcpDecimoTerc,
         D(2025, 1, 1),
         D(2025, 12, 31)},
        {"a row for the pay type wins over any pay type",
         2,
         2,
         202512,
         D(2020, 1, 1),
         {T::tcpDecimoTerc},
         T::tcpDecimoTerc,
         D(2025, 6, 1),
         D(2025, 12, 31)},
        {"provision: up to the end of the month",
         1,
         0,
         202506,
         D(2020, 1, 1),
         {T::tcpProvisao13},
         T::tcpProvisao13,
         D(2025, 1, 1),
         D(2025, 6, 30)},
        {"complement: the whole year",
         1,
         0,
         202502,
         D(2020, 1, 1),
         {T::tcpCompDecimoTerc},
         T::tcpDecimoTerc,
         D(2025, 1, 1),
         D(2025, 12, 31)},
    };
    for (const auto &c : casos) {
        contrato.PlanoMedSind = c.plano, contrato.TipoColaborador = c.tipocol, contrato.Referencia = c.ref;
        contrato.DataAdmissao = c.admissao;
        auto p = Periodos();
        p->Execute(c.tipos);
        ASSERT_EQ(p->Count(), 1) << c.caso;
        EXPECT_EQ(p->GetItem(0)->FTipoCalcPeriodo, c.tipo) << c.caso;
        EXPECT_EQ(p->GetItem(0)->GetDataInicio(), c.inicio)
            << c.caso << " " << p->GetItem(0)->GetDataInicio().YYYYMMDD();
        EXPECT_EQ(p->GetItem(0)->GetDataFinal(), c.fim) << c.caso << " " << p->GetItem(0)->GetDataFinal().YYYYMMDD();
    }
}

TEST_F(PeriodosTest, NoticeWindowsFollowTheTerminationMonthRule) {
    struct Caso {
        const char *caso;
        int plano;
        bool mes_rescisao;
        int tipo_mes, ausentes;
        TDateTime rescisao, admissao, inicio, fim;
    } casos[] = {
        {"day 10 under type 1: the month is dropped", 1, true, 1, 0, D(2025, 8, 10), D(2020, 1, 1), D(2024, 8, 1),
         D(2025, 7, 31)},
        {"day 20 with 3 days of situation under type 1: 17 days keep it", 1, true, 1, 3, D(2025, 8, 20), D(2020, 1, 1),
         D(2024, 9, 1), D(2025, 8, 20)},
        {"type 0 keeps a month with one day worked", 1, true, 0, 0, D(2025, 8, 10), D(2020, 1, 1), D(2024, 9, 1),
         D(2025, 8, 10)},
        {"type 0 drops a month without a day worked", 1, true, 0, 10, D(2025, 8, 10), D(2020, 1, 1), D(2024, 8, 1),
         D(2025, 7, 31)},
        {"the company never counts the termination month", 1, false, 2, 0, D(2025, 8, 20), D(2020, 1, 1), D(2024, 8, 1),
         D(2025, 7, 31)},
        {"thirteen calendar months: March of the second year is shorter, the end moves back", 5, true, 2, 0,
         D(2025, 3, 20), D(2024, 3, 10), D(2024, 3, 10), D(2025, 2, 20)},
    };
    for (const auto &c : casos) {
        contrato.MesRescisaoMedias = c.mes_rescisao, contrato.TipoMesRescisaoMedias = c.tipo_mes;
        contrato.DiasAusentesMes = [&c](int ref) { return ref == c.rescisao.Referencia() ? c.ausentes : 0; };
        contrato.DataAdmissao = c.admissao, contrato.PlanoMedSind = c.plano;
        contrato.Referencia = c.rescisao.Referencia();
        auto p = Periodos();
        p->SetDataRescisao(c.rescisao);
        p->Execute({T::tcpAvisoPrevio});
        ASSERT_EQ(p->Count(), 1) << c.caso;
        EXPECT_EQ(p->GetItem(0)->GetDataInicio(), c.inicio)
            << c.caso << " " << p->GetItem(0)->GetDataInicio().YYYYMMDD();
        EXPECT_EQ(p->GetItem(0)->GetDataFinal(), c.fim) << c.caso << " " << p->GetItem(0)->GetDataFinal().YYYYMMDD();
    }
}

TEST_F(PeriodosTest, VacationWindowsOfAcquisitionPeriods) {
    TListPerAqui aquisicoes;
    aquisicoes.Add(test::PeriodoAquisitivo(D(2024, 3, 15), D(2025, 3, 14), 7, TTipoFerias::tfProporcionais));
    aquisicoes.Add(test::PeriodoAquisitivo(D(2023, 3, 15), D(2024, 3, 14), 6, TTipoFerias::tfVencidas));
    contrato.Referencia = 202504;
    auto p = Periodos();
    p->FListaPerAquis = &aquisicoes;
    p->Execute({T::tcpFeriasProp});
    ASSERT_EQ(p->Count(), 2);
    // An acquisition period ending in the month it started ends its window on the last day of the
    // month before.
    EXPECT_EQ(p->GetItem(0)->FTipoCalcPeriodo, T::tcpFeriasProp);
    EXPECT_EQ(p->GetItem(0)->GetDataInicio(), D(2024, 3, 1));
    EXPECT_EQ(p->GetItem(0)->GetDataFinal(), D(2025, 2, 28));
    EXPECT_EQ(p->GetItem(0)->FCodigoFerias, 7);
    // Expired vacation outside a provision is built with no kind of its own.
    EXPECT_EQ(p->GetItem(1)->FTipoCalcPeriodo, T::tcpTodos);
}

TEST_F(PeriodosTest, BuildsOnceUntilClearedAndNeedsAPlan) {
    auto p = Periodos();
    p->Execute({T::tcpDecimoTerc});
    EXPECT_EQ(p->Count(), 1);
    p->Execute({T::tcpDecimoTerc});
    EXPECT_EQ(p->Count(), 1) << "a second Execute builds nothing";
    p->Clear();
    EXPECT_TRUE(p->EstaZerado());
    EXPECT_EQ(p->Count(), 0);
    contrato.PlanoMedSind = 0;
    p->Execute({T::tcpTodos});
    EXPECT_EQ(p->Count(), 0);
    EXPECT_THROW(
        {
            try {
                p->GetDataRescisao();
            } catch (const Exception &e) {
                EXPECT_STREQ(e.what(), "Data da rescisão não informada");
                throw;
            }
        },
        Exception);
}

TEST_F(PeriodosTest, ExactClassesBelongOnlyToThePeriodsNamingThem) {
    // Plan 3: two 13th-salary items, one collecting "0.006", one "0.006.0.1.001".
    Item(3, 1, 1, -1, 1, 12, 0, 0, 0, "Não");
    Item(3, 2, 1, -1, 3, 12, 0, 0, 0, "Não");
    contrato.PlanoMedSind = 3;
    auto p = Periodos();
    p->Execute({T::tcpDecimoTerc});
    ASSERT_EQ(p->Count(), 2);
    const auto &unicas = p->GetVerbasUnicas();
    EXPECT_FALSE(p->GetItem(0)->PertenceAClassificacao(unicas, "0.006.0.1.001"));
    EXPECT_TRUE(p->GetItem(1)->PertenceAClassificacao(unicas, "0.006.0.1.001"));
    EXPECT_TRUE(p->GetItem(0)->PertenceAClassificacao(unicas, "0.006.0.0"));
    EXPECT_FALSE(p->GetItem(0)->PertenceAClassificacao(unicas, "0.005.0.2"));
    EXPECT_EQ(p->GetArrayClassif(), std::vector<std::string>{"0.006"}) << "the broad prefix absorbs the narrow one";
}

// --- averaging ---------------------------------------------------------------------------------------

class MediasPeriodoTest : public PeriodosTest {
protected:
    //! One 13th-salary period of plan 4 whose item has the given range settings and averaged field.
    TPeriodo *Periodo(int meses, int range, int tiporange, int tms = 1) {
        Item(4, 1, 1, -1, tms, meses, range, tiporange, 0, "Não");
        contrato.PlanoMedSind = 4;
        lista = Periodos();
        lista->Execute({T::tcpDecimoTerc});
        return lista->GetItem(0);
    }
    //! Months 2025-01.. with pay item 7 of these values (reference = value / 10), all counting.
    static void Meses(TPeriodo &p, std::initializer_list<const char *> valores) {
        int mes = 1;
        for (const char *v : valores) {
            TVerbasPeriodo *m = p.AddAnoMes(202500 + mes++);
            const Currency valor = test::Brl(v);
            if (!valor.IsZero())
                m->VerbasPer()->AddVerba(7, valor / 10, valor, {}, {}, {}, TOrVerba::tovNenhum, "");
            m->FInclMes = m->FInclMesSoma = true;
        }
    }
    static std::vector<int> Incluidos(TPeriodo &p) {
        std::vector<int> r;
        for (int i = 0; i < p.CountAnoMes(); ++i)
            if (p.GetAnoMesIndex(i)->FInclMes)
                r.push_back(p.GetAnoMesIndex(i)->AnoMes());
        return r;
    }
    std::unique_ptr<TCalcPeriodos> lista;
};

TEST_F(MediasPeriodoTest, HighestMonthsOnValues) {
    TPeriodo *p = Periodo(6, 3, 2);
    Meses(*p, {"10", "50", "30", "50", "0", "20"});
    p->VerificaMesesDivisao();
    EXPECT_EQ(Incluidos(*p), (std::vector<int>{202504, 202502, 202503})) << "equal values: the later month first";
    EXPECT_EQ(p->GetDivisao(), 3);
    p->SomaVerbasMedias();
    p->CalculaMedias();
    EXPECT_EQ(p->GetVerbasMedia()->GetVerba(7)->wValor, 43.33_brl) << "130 / 3";
    EXPECT_TRUE(p->GetVerbasMedia()->GetVerba(7)->wIgFormVal);
}

TEST_F(MediasPeriodoTest, RangeRulesAndDivisor) {
    struct Caso {
        const char *caso;
        int meses, range, tiporange;
        std::vector<const char *> valores;
        int divisao;
        std::vector<int> incluidos;
    } casos[] = {
        {"months with averages: zero months leave, 8 remain",
         12,
         12,
         1,
         {"1", "0", "1", "0", "1", "0", "1", "0", "1", "1", "1", "1"},
         8,
         {}},
        {"latest six of twelve",
         12,
         6,
         3,
         {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
         6,
         {202512, 202511, 202510, 202509, 202508, 202507}},
        {"no range: eleven months divide by 11",
         12,
         0,
         0,
         {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
         11,
         {}},
        {"no range: fourteen months divide by 12",
         12,
         0,
         0,
         {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
         12,
         {}},
        {"highest months with N equal to R exclude nothing", 6, 6, 2, {"1", "2", "3", "4", "5", "6"}, 6, {}},
    };
    for (const auto &c : casos) {
        test::Exec("delete from QRH_BASE_ITEMS_MEDIASSIND where BDCODPMS = 4");
        TPeriodo *p = Periodo(c.meses, c.range, c.tiporange);
        int mes = 0;
        for (const char *v : c.valores) {
            TVerbasPeriodo *m = p->AddAnoMes(202500 + 100 * (mes / 12) + mes % 12 + 1);
            ++mes;
            if (Currency::Parse(v).value() != Currency())
                m->VerbasPer()->AddVerba(7, {}, test::Brl(v), {}, {}, {}, TOrVerba::tovNenhum, "");
            m->FInclMes = m->FInclMesSoma = true;
        }
        p->VerificaMesesDivisao();
        EXPECT_EQ(p->GetDivisao(), c.divisao) << c.caso;
        if (!c.incluidos.empty()) {
            EXPECT_EQ(Incluidos(*p), c.incluidos) << c.caso;
        }
    }
}

TEST_F(MediasPeriodoTest, NoMonthThatCountsAveragesToZero) {
    TPeriodo *p = Periodo(12, 0, 0);
    Meses(*p, {"100", "200"});
    for (int i = 0; i < p->CountAnoMes(); ++i)
        p->GetAnoMesIndex(i)->FInclMes = false;
    p->CalculaMedias();
    EXPECT_EQ(p->GetDivisao(), 0);
    EXPECT_EQ(p->GetVerbasMedia()->GetVerba(7)->wValor, Currency());
}

TEST_F(MediasPeriodoTest, AveragesTheFieldOfTheAverageType) {
    TPeriodo *p = Periodo(12, 0, 0, 3); // type 3 averages the reference
    Meses(*p, {"100", "200", "150"});
    p->CalculaMedias();
    const TVerbaCalc *v = p->GetVerbasMedia()->GetVerba(7);
    EXPECT_EQ(v->wRef, 15.00_brl) << "(10 + 20 + 15) / 3";
    EXPECT_TRUE(v->wIgFormRef);
    EXPECT_FALSE(v->wIgFormVal);
    EXPECT_EQ(v->wValor, Currency()) << "the value is not summed";
}

TEST_F(MediasPeriodoTest, CorrectionIndexByPeriodicity) {
    using test::Exec;
    struct Caso {
        const char *caso;
        int periodicidade, calc, chave;
        const char *indice, *corrigido;
        double fator;
    } casos[] = {
        {"monthly percentage", 1, 0, 202502, "10", "110.00", 0.1},
        {"monthly factor", 1, 1, 202502, "1.1", "110.00", 1.1},
        {"yearly factor", 2, 1, 2025, "1.1", "110.00", 1.1},
        {"daily percentage keyed by the first day", 0, 0, 20250201, "10", "110.00", 0.1},
    };
    for (const auto &c : casos) {
        Exec("delete from QRH_BASE_TINDICES_MEDIASSIND");
        Exec("delete from TINDICES_VALORES");
        Exec("delete from TINDICES");
        Exec("delete from QRH_BASE_ITEMS_MEDIASSIND where BDCODPMS = 4");
        Exec("insert into TINDICES values (1, 'Índice', " + std::to_string(c.periodicidade) + ", " +
             std::to_string(c.calc) + ")");
        Exec("insert into TINDICES_VALORES values (1, " + std::to_string(c.chave) + ", " + c.indice + ")");
        Exec("insert into QRH_BASE_TINDICES_MEDIASSIND values (1, 4, 1, 1)");
        TPeriodo *p = Periodo(12, 0, 0);
        Meses(*p, {"100", "100", "100"});
        p->CorrigeValores();
        const TVerbaCalc *corrigida = p->GetAnoMes(202502)->VerbasPer()->GetVerba(7);
        EXPECT_EQ(corrigida->wValor, test::Brl(c.corrigido)) << c.caso;
        EXPECT_EQ(corrigida->wValorOriginal, 100.00_brl) << c.caso;
        EXPECT_DOUBLE_EQ(corrigida->wIndCorrecao, c.fator) << c.caso;
        EXPECT_EQ(p->FCodIndice, 1);
        EXPECT_EQ(p->FDescIndice, "Índice");
        if (c.periodicidade != 2) {
            const TVerbaCalc *sem = p->GetAnoMes(202501)->VerbasPer()->GetVerba(7);
            EXPECT_EQ(sem->wValor, 100.00_brl) << c.caso << ": a month without index keeps its amount";
            EXPECT_EQ(sem->wIndCorrecao, 0) << c.caso;
            EXPECT_EQ(p->FMesesSemIndice, (std::vector<int>{202501, 202503})) << c.caso;
        }
    }
}

TEST_F(MediasPeriodoTest, DsrOnOvertimeBroughtToTheCurrentSalary) {
    // Salary sources: the payroll of 2025-01 knew B = 1,000.00 and H (the overtime base); 2025-02 only
    // the salary history. The contract's salary is now C = 1,100.00: P = 10 %.
    struct Caso {
        const char *caso;
        const char *h;
        const char *esperado;
    } casos[] = {{"no overtime salary base: the whole DSR grows", "0", "55.00"},
                 {"the salary part grows, the rest stays: 44 + 10", "250", "54.00"}};
    for (const auto &c : casos) {
        TDAOFactory folhas(nullptr, "", "", "", TDataBaseType::dtFireBird, TPostType::tpMemory);
        TDAOFactory historico(nullptr, "", "", "", TDataBaseType::dtFireBird, TPostType::tpMemory);
        for (const char *col : {"BDCODEMP", "BDCODCOL", "BDREFFN"})
            folhas.AddFieldDef(col, VarType::Integer);
        for (const char *col : {"BDSALBASEFN", "BDSALBASEHE"})
            folhas.AddFieldDef(col, VarType::Money);
        for (const char *col : {"BDCODEMP", "BDCODCOL", "BDREF"})
            historico.AddFieldDef(col, VarType::Integer);
        historico.AddFieldDef("BDSALBASECOL", VarType::Money);
        folhas.Append();
        folhas.FN("BDCODEMP") = Variant(1), folhas.FN("BDCODCOL") = Variant(1), folhas.FN("BDREFFN") = Variant(202501);
        folhas.FN("BDSALBASEFN") = Variant(1000.00_brl), folhas.FN("BDSALBASEHE") = Variant(test::Brl(c.h));
        folhas.Post();
        historico.Append();
        historico.FN("BDCODEMP") = Variant(1), historico.FN("BDCODCOL") = Variant(1);
        historico.FN("BDREF") = Variant(202502), historico.FN("BDSALBASECOL") = Variant(1100.00_brl);
        historico.Post();

        test::Exec("delete from QRH_BASE_ITEMS_MEDIASSIND where BDCODPMS = 4");
        contrato.DSRMedAtuSal = true;
        contrato.SalBaseDia = 1100.00_brl;
        TPeriodo *p = Periodo(12, 0, 0, 2);
        for (int mes : {202501, 202502})
            p->AddAnoMes(mes)->VerbasPer()->AddVerba(9, {}, 50.00_brl, {}, {}, {}, TOrVerba::tovNenhum, "");
        p->GetAnoMes(202501)->VerbasPer()->AddVerba(7, {}, 50.00_brl, {}, {}, {}, TOrVerba::tovNenhum, "");
        p->FDAOSalFolhas = &folhas, p->FDAOSalHistCol = &historico;
        p->CorrigeValores();
        EXPECT_EQ(p->GetAnoMes(202501)->VerbasPer()->GetVerba(9)->wValor, test::Brl(c.esperado)) << c.caso;
        EXPECT_EQ(p->GetAnoMes(202502)->VerbasPer()->GetVerba(9)->wValor, 50.00_brl)
            << c.caso << ": the salary of that month is already the current one";
        EXPECT_TRUE(p->FAtuDSRHE) << c.caso;
        contrato.DSRMedAtuSal = false;
    }
}

TEST_F(MediasPeriodoTest, MonthIndexOutOfBound) {
    TPeriodo *p = Periodo(12, 0, 0);
    p->AddAnoMes(202501);
    EXPECT_NE(p->GetAnoMesIndex(0), nullptr);
    for (int i : {-1, 1}) {
        try {
            p->GetItemAnoMes(i);
            ADD_FAILURE() << i;
        } catch (const Exception &e) {
            EXPECT_STREQ(e.what(), "Index is out of bound");
        }
    }
}

// The sort orders answer by the month's sum of their field, the larger first; on equal sums the later
// month goes first, except by the auxiliary reference, which calls them equal.
TEST_F(MediasPeriodoTest, SortOrdersOfTheMonths) {
    TPeriodo *p = Periodo(12, 0, 0);
    Meses(*p, {"50", "50", "30"});
    const TVerbasPeriodo &jan = *p->GetAnoMes(202501), &fev = *p->GetAnoMes(202502), &mar = *p->GetAnoMes(202503);
    EXPECT_GT(CompareAnoMes(jan, fev), 0);
    EXPECT_LT(CompareAnoMes(mar, jan), 0);
    EXPECT_EQ(CompareAnoMes(jan, jan), 0);
    EXPECT_LT(CompareMesesPeloValor(jan, mar), 0) << "50 before 30";
    EXPECT_GT(CompareMesesPeloValor(jan, fev), 0) << "equal values: the later month first";
    EXPECT_GT(CompareMesesPelaRef(jan, fev), 0) << "equal references: the later month first";
    EXPECT_LT(CompareMesesPelaRef(fev, mar), 0) << "5 before 3";
    EXPECT_EQ(CompareMesesPelaRefAux(jan, fev), 0) << "no item has an auxiliary reference";
}

// The dump tells the period's settings, its average items and each month with its items; the list's
// dump closes each period with a line of 113 "#".
TEST_F(MediasPeriodoTest, DumpOfThePeriods) {
    TPeriodo *p = Periodo(12, 3, 2);
    Meses(*p, {"100", "200"});
    p->CalculaMedias();
    std::vector<std::string> linhas;
    p->SaveToFile("", &linhas);
    auto tem = [&](const std::string &l) { return std::find(linhas.begin(), linhas.end(), l) != linhas.end(); };
    EXPECT_TRUE(tem("               Item de média: 1"));
    EXPECT_TRUE(tem("                 Data início: " + FormatDateTime("dd/mm/yyyy", p->GetDataInicio()) +
                    ", Data final: " + FormatDateTime("dd/mm/yyyy", p->GetDataFinal())));
    EXPECT_TRUE(tem("                 Maior média: Não"));
    EXPECT_TRUE(tem("           Grupo de situação:"));
    EXPECT_TRUE(tem("                       Faixa: Maiores meses"));
    EXPECT_TRUE(tem("              Meses da faixa: 3"));
    EXPECT_TRUE(tem("                     Divisão: 2"));
    EXPECT_TRUE(tem("          Competência: 202502"));
    EXPECT_TRUE(tem("   Inclui competência: Sim"));
    const auto medias = std::find(linhas.begin(), linhas.end(), "Verbas médias");
    ASSERT_NE(medias, linhas.end());
    EXPECT_EQ(*(medias + 1), "-------------");
    EXPECT_EQ((medias + 2)->rfind("   ", 0), 0u) << "the average item, indented";

    const std::string arquivo = ::testing::TempDir() + "medias_periodos.txt";
    lista->SaveToFile(arquivo);
    std::ifstream f(arquivo);
    std::vector<std::string> gravadas;
    for (std::string l; std::getline(f, l);)
        gravadas.push_back(l);
    linhas.push_back(std::string(113, '#'));
    EXPECT_EQ(gravadas, linhas);
}

} // namespace
