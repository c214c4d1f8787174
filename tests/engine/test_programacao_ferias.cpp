// The schedule of a vacation: the period it is taken from, its code, months, doubled days and balance,
// the refusals with their reasons, and the latest payment date.
#include "engine/uProgramacaoFerias.h"
#include "platform/Exceptions.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha {
namespace {

TDateTime D(int y, int m, int d) { return TDateTime::EncodeDate(y, m, d); }

//! A completed period of the employee admitted on 02/03/2020, k years after the admission.
TPeriodoAquisitivoData Periodo(int k, int liquido, int direito = 30, bool completo = true) {
    TPeriodoAquisitivoData p;
    p.Ini = D(2020 + k, 3, 2).DateNumber();
    p.Fim = D(2021 + k, 3, 1).DateNumber();
    p.Completo = completo;
    p.Direito = Currency::FromUnits(direito);
    p.Liquido = Currency::FromUnits(liquido);
    return p;
}

TColaboradorFerias Colaborador() { return {true, "Teste", D(2020, 3, 2), TDateTime()}; }

TPedidoFerias Pedido(TDateTime prInicio, int prDias, int prAbono = 0) { return {1, 7, prInicio, prDias, prAbono}; }

//! "month:days/abono/doubled days/doubled abono" of each month.
std::string Meses(const TPerAqui &p) {
    std::string r;
    for (int i = 0; i < p.RefCount(); ++i) {
        const TRefFerias &m = p.GetRefFerias(i);
        r += (i ? " " : "") + std::to_string(m.FRefFerias) + ":" + m.FDiasFerias.ToString(0) + "/" +
             m.FDiasAbono.ToString(0) + "/" + m.FDiasFeriasDob.ToString(0) + "/" + m.FDiasAbonoDob.ToString(0);
    }
    return r;
}

struct TCasoProgramacao {
    const char *nome;
    TPedidoFerias pedido;
    std::vector<TPeriodoAquisitivoData> periodos;
    std::vector<TFeriasGravada> gravadas;
    // expected
    int iniPeriodo; //!< YYYYMMDD
    int codigo;
    int fimGozo; //!< YYYYMMDD
    const char *meses;
    int dobro, abonoDobro;
    TTipoFerias tipo;
    int saldoFinal;
};

TEST(ProgramacaoFerias, ScheduleTakesTheOldestPeriodThatCoversTheRequest) {
    const std::vector<TCasoProgramacao> casos = {
        {"one month with allowance", Pedido(D(2022, 6, 6), 20, 10), {Periodo(0, 0), Periodo(1, 30), Periodo(2, 30)}, {},
         20210302, 1, 20220625, "202206:20/10/0/0", 0, 0, TTipoFerias::tfProporcionais, 0},
        {"across two months", Pedido(D(2022, 6, 20), 30), {Periodo(1, 30)}, {}, 20210302, 1, 20220719,
         "202206:11/0/0/0 202207:19/0/0/0", 0, 0, TTipoFerias::tfProporcionais, 0},
        // The period 2021-2022 must be granted by 01/03/2023: the days from 02/03 are paid in double.
        {"straddles the concession's end", Pedido(D(2023, 2, 20), 30), {Periodo(1, 30)}, {}, 20210302, 1, 20230321,
         "202302:9/0/0/0 202303:21/0/20/0", 20, 0, TTipoFerias::tfDobro, 0},
        {"after the concession year, allowance too", Pedido(D(2023, 4, 3), 20, 10), {Periodo(1, 30)}, {}, 20210302, 1,
         20230422, "202304:20/10/20/10", 20, 10, TTipoFerias::tfDobro, 0},
        // Ten days left of the older period: the next one covers the twenty asked.
        {"older period without enough balance", Pedido(D(2023, 6, 5), 20), {Periodo(1, 10), Periodo(2, 30)},
         {{D(2021, 3, 2), 1, D(2022, 5, 2), D(2022, 5, 21)}}, 20220302, 1, 20230624, "202306:20/0/0/0", 0, 0,
         TTipoFerias::tfProporcionais, 10},
        // The second part of a split period gets the period's next code.
        {"second part of a period", Pedido(D(2022, 10, 3), 10), {Periodo(1, 10)},
         {{D(2021, 3, 2), 1, D(2022, 5, 2), D(2022, 5, 21)}}, 20210302, 2, 20221012, "202210:10/0/0/0", 0, 0,
         TTipoFerias::tfProporcionais, 0},
    };
    for (const TCasoProgramacao &c : casos) {
        SCOPED_TRACE(c.nome);
        const TPerAqui p = ProgramaFerias(c.pedido, Colaborador(), c.periodos, c.gravadas);
        EXPECT_EQ(p.FPerAquiIni.YYYYMMDD(), c.iniPeriodo);
        EXPECT_EQ(p.FCodFerias, c.codigo);
        EXPECT_EQ(p.FDataIniGozo, c.pedido.Inicio);
        EXPECT_EQ(p.FDataFimGozo.YYYYMMDD(), c.fimGozo);
        EXPECT_EQ(Meses(p), c.meses);
        EXPECT_EQ(p.FDiasFerias_Dado, Currency::FromUnits(c.pedido.Dias));
        EXPECT_EQ(p.FDiasAbono_Dado, Currency::FromUnits(c.pedido.Abono));
        EXPECT_EQ(p.FDiasFeriasDobro, Currency::FromUnits(c.dobro));
        EXPECT_EQ(p.FDiasAbonoDobro, Currency::FromUnits(c.abonoDobro));
        EXPECT_EQ(p.FTipoFerias, c.tipo);
        EXPECT_EQ(p.FRefAbonoPec, 0);
        EXPECT_EQ(p.FSaldoFinal, Currency::FromUnits(c.saldoFinal));
        EXPECT_EQ(p.FSaldoFinal + p.FDiasFerias_Dado + p.FDiasAbono_Dado, p.FSaldoInicial);
    }
}

TEST(ProgramacaoFerias, RefusalsNameTheEmployeeAndTheReason) {
    struct TCaso {
        const char *nome;
        TPedidoFerias pedido;
        TColaboradorFerias colaborador;
        std::vector<TPeriodoAquisitivoData> periodos;
        std::vector<TFeriasGravada> gravadas;
        const char *mensagem;
    };
    const TColaboradorFerias desligado{true, "Teste", D(2020, 3, 2), D(2022, 6, 30)};
    const std::vector<TCaso> casos = {
        {"unknown employee", Pedido(D(2022, 6, 6), 30), {}, {Periodo(1, 30)}, {},
         "Empresa: 1, Colaborador: 7. Colaborador não encontrado."},
        {"no start", Pedido(TDateTime(), 30), Colaborador(), {Periodo(1, 30)}, {},
         "Empresa: 1, Colaborador: 7. Informe a data de início das férias."},
        {"too few days", Pedido(D(2022, 6, 6), 4), Colaborador(), {Periodo(1, 30)}, {},
         "Empresa: 1, Colaborador: 7. Dias de férias inválidos: 4 (de 5 a 30)."},
        {"too many days", Pedido(D(2022, 6, 6), 31), Colaborador(), {Periodo(1, 30)}, {},
         "Empresa: 1, Colaborador: 7. Dias de férias inválidos: 31 (de 5 a 30)."},
        {"negative allowance", Pedido(D(2022, 6, 6), 20, -1), Colaborador(), {Periodo(1, 30)}, {},
         "Empresa: 1, Colaborador: 7. Dias de abono pecuniário inválidos: -1."},
        {"start on the admission", Pedido(D(2020, 3, 2), 30), Colaborador(), {}, {},
         "Empresa: 1, Colaborador: 7. As férias não podem começar em 02/03/2020, antes de completado um período "
         "aquisitivo desde a admissão em 02/03/2020."},
        {"terminated before the end", Pedido(D(2022, 6, 20), 30), desligado, {Periodo(1, 30)}, {},
         "Empresa: 1, Colaborador: 7. O colaborador foi desligado em 30/06/2022; as férias de 20/06/2022 a 19/07/2022 "
         "não cabem no contrato."},
        {"no open period", Pedido(D(2022, 6, 6), 30), Colaborador(), {Periodo(0, 0), Periodo(1, 0)}, {},
         "Empresa: 1, Colaborador: 7. Não há período aquisitivo completo com saldo de férias antes de 06/06/2022."},
        // The period running at the start is not complete yet, and a lost period gives nothing.
        {"only the running period has days", Pedido(D(2022, 2, 7), 30), Colaborador(),
         {Periodo(0, 0), Periodo(1, 20, 30, false)}, {},
         "Empresa: 1, Colaborador: 7. Não há período aquisitivo completo com saldo de férias antes de 07/02/2022."},
        {"days and allowance beyond every balance", Pedido(D(2023, 6, 5), 20), Colaborador(),
         {Periodo(1, 10), Periodo(2, 15)}, {},
         "Empresa: 1, Colaborador: 7. Os 20 dias de férias e 0 de abono excedem o saldo de 10 dias do período "
         "aquisitivo de 02/03/2021 a 01/03/2022."},
        {"allowance above a third", Pedido(D(2024, 6, 3), 15, 9), Colaborador(),
         {Periodo(1, 0), Periodo(3, 24, 24)}, {},
         "Empresa: 1, Colaborador: 7. O abono pecuniário de 9 dias excede um terço dos 24 dias do período aquisitivo "
         "de 02/03/2023 a 01/03/2024."},
        {"overlaps a stored vacation", Pedido(D(2022, 6, 20), 30), Colaborador(), {Periodo(1, 30), Periodo(2, 30)},
         {{D(2020, 3, 2), 1, D(2022, 7, 18), D(2022, 8, 16)}},
         "Empresa: 1, Colaborador: 7. As férias de 20/06/2022 a 19/07/2022 coincidem com as férias gravadas de "
         "18/07/2022 a 16/08/2022 (período aquisitivo de 02/03/2020, código 1)."},
        {"starts with a stored vacation", Pedido(D(2022, 7, 18), 10), Colaborador(), {Periodo(1, 30), Periodo(2, 30)},
         {{D(2020, 3, 2), 1, D(2022, 7, 18), D(2022, 8, 16)}},
         "Empresa: 1, Colaborador: 7. Já há férias gravadas começando em 18/07/2022 (período aquisitivo de 02/03/2020, "
         "código 1); para calculá-las de novo, peça o recálculo."},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            ProgramaFerias(c.pedido, c.colaborador, c.periodos, c.gravadas);
            ADD_FAILURE() << "scheduled";
        } catch (const EDadosInvalidos &e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
    }
    // A third of 30 days: 10 days sold pass, the edge of the rule.
    EXPECT_NO_THROW(ProgramaFerias(Pedido(D(2022, 6, 6), 20, 10), Colaborador(), {Periodo(1, 30)}, {}));
    // Scheduled again, a stored vacation keeps its period and code and gets its own days back.
    TPeriodoAquisitivoData usado = Periodo(1, 10);
    usado.Gozados = 20;
    TPedidoFerias de_novo = Pedido(D(2022, 5, 2), 30);
    de_novo.Recalcula = true;
    const std::vector<TFeriasGravada> gravadas{{D(2021, 3, 2), 3, D(2022, 5, 2), D(2022, 5, 21), 20, 0}};
    const TPerAqui refeita = ProgramaFerias(de_novo, Colaborador(), {usado, Periodo(2, 30)}, gravadas);
    EXPECT_EQ(refeita.FPerAquiIni.YYYYMMDD(), 20210302);
    EXPECT_EQ(refeita.FCodFerias, 3);
    EXPECT_EQ(refeita.FSaldoInicial, Currency::FromUnits(30));
    EXPECT_EQ(Meses(refeita), "202205:30/0/0/0");
    try {
        de_novo.Inicio = D(2022, 5, 3);
        ProgramaFerias(de_novo, Colaborador(), {usado}, gravadas);
        ADD_FAILURE() << "scheduled again without a stored vacation";
    } catch (const EDadosInvalidos &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Empresa: 1, Colaborador: 7. Não há férias gravadas começando em 03/05/2022 para recalcular.");
    }
    // A stored vacation that ends the day before the start does not overlap.
    EXPECT_NO_THROW(ProgramaFerias(Pedido(D(2022, 6, 20), 30), Colaborador(), {Periodo(1, 30)},
                                   {{D(2020, 3, 2), 1, D(2022, 5, 20), D(2022, 6, 19)}}));
}

TEST(ProgramacaoFerias, PaymentIsTheUnionsDaysBeforeTheStartOnAWorkingDay) {
    const TDateTime tiradentes = D(2026, 4, 21);
    auto feriado = [&](TDateTime d) { return d == tiradentes; };
    struct TCaso {
        TDateTime inicio;
        int antecedencia;
        int esperado;
    } casos[] = {
        {D(2026, 2, 2), 2, 20260130},  // Monday: Saturday and Friday counted, paid on Friday
        {D(2026, 1, 14), 2, 20260112}, // Wednesday: Monday
        {D(2026, 1, 13), 2, 20260109}, // Tuesday: the count ends on a Saturday, paid the Friday before
        {D(2026, 4, 23), 2, 20260420}, // Thursday: the count ends on Tiradentes, one day more
        {D(2026, 4, 22), 2, 20260420}, // the holiday in the middle of the count still counts
        {D(2026, 2, 2), 5, 20260127},  // the union's five days
        {D(2026, 2, 2), 0, 20260130},  // no union's days: the law's two
    };
    for (const TCaso &c : casos)
        EXPECT_EQ(UltimoDiaUtilPagtoFerias(c.inicio, c.antecedencia, feriado).YYYYMMDD(), c.esperado)
            << c.inicio.YYYYMMDD() << " " << c.antecedencia;
    // A Monday the employee does not work is not counted.
    auto semSegunda = [](int d) { return d >= 3 && d <= 6; };
    EXPECT_EQ(UltimoDiaUtilPagtoFerias(D(2026, 2, 4), 2, {}, semSegunda).YYYYMMDD(), 20260130);
}

using ProgramacaoFeriasDemo = test::DemoDatabaseTest;

TEST_F(ProgramacaoFeriasDemo, DemoVacationsLeaveOnlyThePeriodsSince2024Open) {
    // Every active employee took each period completed by November 2024; what is open is later.
    const std::vector<std::string> colaboradores = test::LinhasDe(
        "select C.BDCODCOL || '|' || C.BDDATAADMCOL from QRH_EMP_TCOLCON C where C.BDCODEMP = 1 and exists "
        "(select 1 from QRH_EMP_TFERIAS F where F.BDCODEMP = C.BDCODEMP and F.BDCODCOL = C.BDCODCOL) order by 1");
    ASSERT_GE(colaboradores.size(), 20u);
    for (const std::string &linha : colaboradores) {
        const int col = std::stoi(linha.substr(0, linha.find('|')));
        const std::string adm = linha.substr(linha.find('|') + 1);
        const TDateTime admissao =
            D(std::stoi(adm.substr(0, 4)), std::stoi(adm.substr(5, 2)), std::stoi(adm.substr(8, 2)));
        SCOPED_TRACE(col);
        for (const TPeriodoAquisitivoData &p : PeriodosAquisitivosDoColaborador(1, col, admissao, D(2025, 12, 31)))
            if (p.Fim <= D(2024, 11, 30).DateNumber()) {
                EXPECT_FALSE(p.Perdido) << p.Ini;
                EXPECT_EQ(p.Liquido, Currency()) << TDateTime(p.Ini).YYYYMMDD();
                EXPECT_EQ(p.Registros.size(), 1u);
            } else if (p.Completo) {
                EXPECT_GT(p.Liquido, Currency()) << TDateTime(p.Ini).YYYYMMDD();
            }
    }
}

TEST_F(ProgramacaoFeriasDemo, ScheduleReadsTheEmployeeAndHisStoredVacations) {
    // Carlos (admitted 17/08/2009) took the period 2023-2024 in October 2024; 2024-2025 is open.
    const TPerAqui p = ProgramaFerias(TPedidoFerias{1, 2, D(2026, 1, 12), 20, 10});
    EXPECT_EQ(p.FPerAquiIni.YYYYMMDD(), 20240817);
    EXPECT_EQ(p.FPerAquiFim.YYYYMMDD(), 20250816);
    EXPECT_EQ(p.FCodFerias, 1);
    EXPECT_EQ(Meses(p), "202601:20/10/0/0");
    EXPECT_EQ(p.FSaldoInicial, Currency::FromUnits(30));

    auto recusa = [](const TPedidoFerias &prPedido) {
        try {
            ProgramaFerias(prPedido);
        } catch (const EDadosInvalidos &e) {
            return std::string(e.what());
        }
        return std::string("scheduled");
    };
    EXPECT_EQ(recusa({1, 2, D(2024, 11, 11), 10, 0}),
              "Empresa: 1, Colaborador: 2. As férias de 11/11/2024 a 20/11/2024 coincidem com as férias gravadas de "
              "21/10/2024 a 19/11/2024 (período aquisitivo de 17/08/2023, código 1).");
    EXPECT_EQ(recusa({1, 999, D(2026, 1, 12), 20, 0}), "Empresa: 1, Colaborador: 999. Colaborador não encontrado.");
    EXPECT_EQ(recusa({2, 2, D(2026, 1, 12), 20, 0}), "Empresa: 2, Colaborador: 2. Colaborador não encontrado.");
    // Vítor, admitted in March 2025, has no completed period in January 2026.
    EXPECT_EQ(recusa({1, 29, D(2026, 1, 12), 20, 0}),
              "Empresa: 1, Colaborador: 29. Não há período aquisitivo completo com saldo de férias antes de 12/01/2026.");
}

TEST_F(ProgramacaoFeriasDemo, PaymentDateReadsTheUnionsDaysAndTheHolidays) {
    EXPECT_EQ(UltimoDiaUtilPagtoFerias(1, 2, D(2026, 2, 2), "").YYYYMMDD(), 20260130);
    const std::string sindicato = test::LinhasDe("select BDCODSINTRAB from QRH_EMP_TCOLCON where BDCODEMP = 1 and "
                                                 "BDCODCOL = 2")
                                      .at(0);
    test::Exec("insert into QRH_BASE_TSINDTREF (BDCODSINTRAB, BDREFST, BDQTDDIASANTPAG) values (" + sindicato +
               ", 202601, 5)");
    EXPECT_EQ(UltimoDiaUtilPagtoFerias(1, 2, D(2026, 2, 2), "").YYYYMMDD(), 20260127);
    // An allowance paid alone counts from the first day of its month.
    EXPECT_EQ(UltimoDiaUtilPagtoFerias(1, 2, TDateTime(), "03/2026").YYYYMMDD(), 20260224);
    EXPECT_THROW(UltimoDiaUtilPagtoFerias(1, 2, TDateTime(), "2026"), EDadosInvalidos);
}

TEST_F(ProgramacaoFeriasDemo, APagesSchedulesAreEachEmployeesOwn) {
    // Carlos (2, admitted 17/08/2009, union 1) missed 10 days of his open period 2024-2025: it gives 24
    // days (6 to 14 unjustified absences, CLT art. 130 II), and from January 2026 his link is to union 2,
    // which has vacations paid 5 days before. Ana (1, admitted 02/04/2012) is of union 2 by her contract;
    // her link of January 2026 names no union. Marcos (3, admitted 01/02/2016, union 1) was on unpaid
    // leave for 40 days of his period 2024-2025, which is lost (more than 30 days); his link to union 2
    // is from 2027 only.
    for (int dia = 2; dia <= 11; ++dia)
        test::Exec("insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL) values (1, 2, "
                   "'2024-09-" +
                   std::string(dia < 10 ? "0" : "") + std::to_string(dia) + "', 1)");
    test::Exec("insert into QRH_BASE_TSINDTREF (BDCODSINTRAB, BDREFST, BDQTDDIASANTPAG) values (2, 202601, 5)");
    test::Exec("insert into QRH_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 2, 202601, 2)");
    test::Exec(
        "insert into QRH_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 1, 202601, null)");
    test::Exec("insert into QRH_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 3, 202701, 2)");
    test::Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT, BDSALFAMSIT, BDVERBADESCONTO) values "
               "(97, 'Licença não remunerada', 7, 'FALSE', 0)");
    test::Exec(
        "insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, 3, 97, "
        "'2024-05-01', '2024-06-09')");
    struct TCaso {
        int colaborador;
        int iniPeriodo, saldoInicial, saldoFinal; //!< YYYYMMDD, days
        int pagamento;                            //!< YYYYMMDD
    };
    // 20 days from Monday 02/02/2026. Five days before it, Saturdays counted and Sundays not: 27/01; two:
    // Saturday 31/01, which a payment does not fall on, so Friday 30/01.
    const std::vector<TCaso> casos = {
        {1, 20240402, 30, 10, 20260127},
        {2, 20240817, 24, 4, 20260127},
        {3, 20250201, 30, 10, 20260130},
    };
    std::vector<TPedidoFerias> pedidos;
    for (const TCaso &c : casos)
        pedidos.push_back({1, c.colaborador, D(2026, 2, 2), 20, 0});
    TProgramacaoFerias pagina;
    pagina.LePagina(pedidos);
    for (size_t i = 0; i < casos.size(); ++i) {
        const TCaso &c = casos[i];
        SCOPED_TRACE(c.colaborador);
        // The page's reading, and the employee's alone.
        TProgramacaoFerias so;
        so.LePagina({pedidos[i]});
        for (TProgramacaoFerias *p : {&pagina, &so}) {
            const TPerAqui r = p->Programa(pedidos[i]);
            EXPECT_EQ(r.FPerAquiIni.YYYYMMDD(), c.iniPeriodo);
            EXPECT_EQ(r.FSaldoInicial, Currency::FromUnits(c.saldoInicial));
            EXPECT_EQ(r.FSaldoFinal, Currency::FromUnits(c.saldoFinal));
            EXPECT_EQ(p->UltimoDiaUtilPagto(pedidos[i]).YYYYMMDD(), c.pagamento);
        }
    }
}

} // namespace
} // namespace folha
