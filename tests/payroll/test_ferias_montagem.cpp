// The pay items of a vacation: the include levels read over the acquisition period (an additional
// counts the months of the period it covered), and the demo's employees who are not paid a fixed
// monthly salary (commissioned, special hourly) or whose vacation is paid in double.
#include "FeriasTeste.h"

#include "engine/uProgramacaoFerias.h"
#include "payroll/vacation/uFeriasGravadas.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>

namespace folha::test {
namespace {

//! The stored items of employee prCol's vacation, "code|value" by code.
std::vector<std::string> ItensGravados(int prCol) {
    return LinhasDe("select BDCODVER, BDVALVFE from QRHF_EMP_TVERBAFE where BDCODEMP = 1 and BDCODCOL = " +
                    std::to_string(prCol) + " order by BDCODVER");
}

// --- the levels over the acquisition period (a small vacation configuration of the fixture) -----------------

class FeriasNiveisTest : public FeriasTest {
protected:
    //! An item of the register, valid from 2025.
    static void Verba(int prCodigo, const std::string &prClasse, const std::string &prFormula) {
        Exec("INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
             "VALUES (" +
             std::to_string(prCodigo) + ", 'Verba " + std::to_string(prCodigo) + "', 'V" + std::to_string(prCodigo) +
             "', '" + prClasse + "', " + std::to_string(prCodigo) + ", '" + prFormula + "')");
        Exec("INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) VALUES (" +
             std::to_string(prCodigo) + ", 202501, 0, 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
    }
    //! A base item configured for employee 1 over the given months (0: not given), with a vacation
    //! counterpart prEspelho of class prClasseEspelho worth 1,200.00 for a whole year.
    static void Configurada(int prVerba, const std::string &prClasse, int prAnoIni, int prMesIni, int prAnoFim,
                            int prMesFim, int prEspelho, const std::string &prClasseEspelho) {
        Verba(prVerba, prClasse, "100");
        Verba(prEspelho, prClasseEspelho, "1200");
        Exec("INSERT INTO QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL, BDANOFIMVSCOL, "
             "BDMESFIMVSCOL) VALUES (1, 1, " +
             std::to_string(prVerba) + ", " + std::to_string(prAnoIni) + ", " + std::to_string(prMesIni) + ", " +
             std::to_string(prAnoFim) + ", " + std::to_string(prMesFim) + ")");
        Exec("INSERT INTO QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE, BDCODCIT) VALUES (6, " +
             std::to_string(prVerba) + ", " + std::to_string(prEspelho) + ", 0)");
        Exec("INSERT INTO TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, "
             "BDCONTADEBITO, BDCONTACREDITO, BDCODHIS, BDCOMPHIST, BDCLASSIFTITULO) VALUES (1, " +
             std::to_string(prEspelho) + ", 2, '02.004.000000001." + prClasseEspelho +
             "', 31101, 21101, 102, '*DESCVERBA *TIPCALCULO *REF - *CODCOL *NOMECOL', 'Férias')");
    }
};

TEST_F(FeriasNiveisTest, ItemsConfiguredInTheAcquisitionPeriodReachTheStoredVacation) {
    // The period 02/04/2025 to 01/04/2026, paid on 30/01/2026, enjoyed in February: none of these rows
    // holds in February, so the month's own assembly would bring none of them.
    struct Caso {
        int verba;
        const char *classe;
        int anoIni, mesIni, anoFim, mesFim;
        int espelho;
        const char *classeEspelho;
        const char *meses; // months the additional covered in the period (wPropAno)
        const char *valor; // its vacation counterpart: 1,200.00 a year
    };
    const Caso casos[] = {
        // Night work from June to September 2025: 4 months of the 12, 1,200.00 x 4 / 12.
        {920, "0.002.0.2", 2025, 6, 2025, 9, 921, "3.001.1.0", "4.0000", "400.00"},
        // Unhealthy work from May 2025 with no end: beyond the period, it covers the whole year.
        {922, "0.002.0.0", 2025, 5, 0, 0, 923, "3.001.1.1", "12.0000", "1200.00"},
        // Unhealthy work that ended in August 2025: no months counted, so nothing is proportioned.
        {924, "0.002.0.0", 2025, 5, 2025, 8, 925, "3.001.1.2", "0.0000", "1200.00"},
        // An item that is not an additional, configured in July 2025 only, is there too.
        {926, "0.010.0.0", 2025, 7, 2025, 7, 927, "3.001.1.3", "0.0000", "1200.00"},
    };
    for (const Caso &c : casos)
        Configurada(c.verba, c.classe, c.anoIni, c.mesIni, c.anoFim, c.mesFim, c.espelho, c.classeEspelho);
    // The employee's night-work setting in force goes with the night additional to its counterpart.
    Exec("INSERT INTO QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDINCIDNOTURNOCOL, BDPERCNOTURNOCOL) "
         "VALUES (1, 1, 202506, 1, 25)");
    // Night work that ended before the period began does not reach it.
    Configurada(928, "0.002.0.2", 2025, 1, 2025, 3, 929, "3.001.1.4");

    TCalculo_Ferias &c =
        Calcula(1, PeriodoFerias(DF(2026, 2, 2), DF(2026, 2, 21), 10, {{202602, 20, 10}}), DF(2026, 1, 30));
    EXPECT_EQ(lista.CountErros(), 0);
    for (const Caso &k : casos) {
        const TVerbaCalc *v = c.FVerbas->GetVerba(k.espelho);
        ASSERT_NE(v, nullptr) << k.espelho;
        EXPECT_EQ(v->wPropAno.ToString(4), k.meses) << k.espelho;
        EXPECT_EQ(v->wValor.ToString(2), k.valor) << k.espelho;
    }
    EXPECT_EQ(c.FVerbas->GetVerba(921)->wIncideNot, 1);
    EXPECT_EQ(c.FVerbas->GetVerba(921)->wPercAdicNot.ToString(2), "25.00");
    EXPECT_EQ(c.FVerbas->GetVerba(929), nullptr);
    // The base items gave their counterparts and left; the counterparts are stored.
    EXPECT_EQ(c.FVerbas->GetVerba(920), nullptr);
    const std::vector<std::string> gravados = ItensGravados(1);
    for (const char *item : {"921|400", "923|1200", "925|1200", "927|1200"})
        EXPECT_NE(std::find(gravados.begin(), gravados.end(), item), gravados.end()) << item;
    for (const std::string &item : gravados)
        EXPECT_NE(item.rfind("929|", 0), 0u);
}

TEST_F(FeriasNiveisTest, AVacationThatPaysNothingSaysWhyItWasNotStored) {
    // The fixture's vacation items pay the monthly salary: a commissioned employee (6) has none, so
    // nothing is stored, and the run says so.
    Calcula(6, PeriodoFerias(DF(2026, 2, 2), DF(2026, 3, 3), 0, {{202602, 27, 0}, {202603, 3, 0}}), DF(2026, 1, 30));
    EXPECT_TRUE(LinhasDe("select BDCODFE from QRH_EMP_TFERIAS where BDCODCOL = 6").empty());
    // An error of the employee: the items that applied and came to nothing are named.
    bool achou = false;
    for (const TInconsistencia &i : lista.Itens())
        achou = achou || (i.Tipo == TTipoInconsistencia::tiErro &&
                          i.Texto.starts_with("Empresa: 1, Colaborador: 6. As férias não foram gravadas: o cálculo "
                                              "não resultou em valor a pagar ao colaborador (comissionado): as verbas "
                                              "calculadas (") &&
                          i.Texto.ends_with(") ficaram sem valor. Confira o salário, as médias e as verbas de férias "
                                            "que se aplicam a esse tipo de contrato."));
    EXPECT_TRUE(achou) << (lista.Count() ? lista.Itens().back().Texto : "");
}

// --- the demo's own vacation configuration ---------------------------------------------------------------------

class FeriasDemoTest : public DemoDatabaseTest {
protected:
    ~FeriasDemoTest() override {
        if (calc)
            calc->FreeCalc();
    }
    //! Schedules, calculates and stores prDias days (30 from 02/03/2026 unless told) for employee prCol,
    //! as the command does, paid on the latest day the law allows unless prPagamento is given.
    void Grava(int prCol, TDateTime prInicio = DF(2026, 3, 2), int prDias = 30, int prAbono = 0,
               TDateTime prPagamento = {}) {
        TPedidoFerias p;
        p.Empresa = 1, p.Colaborador = prCol, p.Inicio = prInicio, p.Dias = prDias, p.Abono = prAbono;
        const TPerAqui per = ProgramaFerias(p);
        calc.reset(TCalculo::Create<TCalculo_Ferias>(&owner));
        calc->SetInconsistencia(&lista);
        calc->pGravaCalculo(true);
        calc->Select_Calc(&owner, per.GetRefFerias(0).FRefFerias, "BDCODEMP = 1", "BDCODCOL = " + std::to_string(prCol),
                          nullptr, TParCalculo{}, {}, {});
        calc->First();
        calc->SetPerAquis(per);
        calc->SetDataPagtoFerias(prPagamento.IsNull() ? UltimoDiaUtilPagtoFerias(1, prCol, p.Inicio, "") : prPagamento);
        ExecutaColaboradorCalculo(*calc);
        GravaLoteCalculo(*calc);
    }
    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_Ferias> calc;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(FeriasDemoTest, ContractKindsWithoutAFixedSalaryGetTheirVacation) {
    struct Caso {
        int col;
        std::vector<std::string> itens; // the stored vacation items, without the taxes
    };
    const Caso casos[] = {
        // Commissioned: the average of the commissions of 03/2025 to 12/2025 over 12 months (24,910.00 /
        // 12 = 2,075.83) and its third; the 19 days after the concession year (12/03/2026) again, with
        // their third (2,075.83 / 30 x 19 = 1,314.69).
        {6, {"351|2075.83", "352|691.94", "357|438.23", "378|1314.69"}},
        // Special hourly: 180 contract hours at the special rate of 23.50 = 4,230.00, and its third.
        {19, {"350|4230", "352|1410"}},
        // Hourly, paid in double: the averages are doubled too (378 beside 356).
        {3, {"350|4270.2", "351|198.66", "352|1489.62", "356|4270.2", "357|1489.62", "378|198.66"}},
    };
    for (const Caso &c : casos) {
        Grava(c.col);
        std::vector<std::string> gravados;
        for (const std::string &i : ItensGravados(c.col))
            if (i.rfind("370|", 0) != 0 && i.rfind("371|", 0) != 0)
                gravados.push_back(i);
        EXPECT_EQ(gravados, c.itens) << c.col;
    }
    EXPECT_EQ(lista.CountErros(), 0);
}

TEST_F(FeriasDemoTest, AnOrdinaryVacationPaysTheAveragesOfTheVariablePayOfItsMonths) {
    // Carlos (2) takes his period 17/08/2024-16/08/2025 inside its concession year, from 12/01/2026: the
    // 12 months before it (01/2025 to 12/2025) under the union's plan, overtime by the higher of its
    // 12-month average and the average of its 6 highest months, its paid rest and night work over 12:
    //   overtime 300.00 + 90.00 (02/2025), 150.00 (05), 60.00 (08) = 600.00: / 12 = 50.00, / 6 = 100.00;
    //   its paid rest 78.00 + 30.00 + 12.00 = 120.00 / 12 = 10.00; night work 9 x 50.00 = 450.00 / 12 = 37.50;
    // averages of a month 147.50, for 30 days 147.50 x 30 / 30 = 147.50. His 2026 salary 4,874.10; the
    // third (4,874.10 + 147.50) / 3 = 1,673.87.
    Grava(2, DF(2026, 1, 12));
    EXPECT_EQ(lista.CountErros(), 0);
    std::vector<std::string> gravados;
    for (const std::string &i : ItensGravados(2))
        if (i.rfind("370|", 0) != 0 && i.rfind("371|", 0) != 0)
            gravados.push_back(i);
    EXPECT_EQ(gravados, (std::vector<std::string>{"350|4874.1", "351|147.5", "352|1673.87"}));
    // The averages bear INSS, FGTS and IRRF as the vacation does: 4,874.10 + 147.50 + 1,673.87 = 6,695.47;
    // FGTS 8 % = 535.6376 -> 535.63.
    EXPECT_EQ(LinhasDe("select BDBASEINSSFE, BDBASEFGTSFE, BDVALORFGTSFE from QRH_EMP_TFERIAS where BDCODEMP = 1 "
                       "and BDCODCOL = 2 and BDINIPERGOZOFE = '2026-01-12'"),
              (std::vector<std::string>{"6695.47|6695.47|535.63"}));
}

TEST_F(FeriasDemoTest, TheIncomeTaxIsTheVacationsAloneByTheTableOfItsPaymentMonth) {
    // December 2025 holds the stored payroll and 13th salary of Luciana (8) and Carlos (2); the vacation
    // paid in it is taxed apart from them, by December's table (the 2026 reduction starts with the tax
    // of January 2026). The vacation starts on a Monday or a Tuesday (not on the Friday 02/01, two days
    // before the Sunday rest) and is paid on 31/12 before the law's latest day, or on that day (02/01);
    // its 30 days over January and February add up to the month's salary.
    //   Luciana: 5,697.00 + 1,899.00 = 7,596.00; INSS of the months enjoyed (2026) 7,596.00 x 14 % - 198.49
    //   = 864.95, more than the simplified 607.20: base 6,731.05, x 27.5 % - 908.73 = 942.31, with no 2026
    //   reduction above 7,350.00: the same paid on 31/12/2025 or 02/01/2026.
    //   Carlos: 4,874.10 + 147.50 + 1,673.87 = 6,695.47, INSS 6,695.47 x 14 % - 198.49 = 738.88, two
    //   dependants 379.18: base 5,577.41, x 27.5 % - 908.73 = 625.06; paid in 2026 it is reduced by
    //   978.62 - 0.133145 x 6,695.47 = 87.15, to 537.91.
    struct Caso {
        int col;
        TDateTime inicio, pagamento;
        const char *irrf; // base|tax
    };
    const Caso casos[] = {
        {8, DF(2026, 1, 5), DF(2025, 12, 31), "6731.05|942.31"},
        {8, DF(2026, 1, 6), DF(2026, 1, 2), "6731.05|942.31"},
        {2, DF(2026, 1, 5), DF(2025, 12, 31), "5577.41|625.06"},
        {2, DF(2026, 1, 12), DF(2026, 1, 9), "5577.41|537.91"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(FormatDateTime("dd/mm/yyyy", c.pagamento));
        Grava(c.col, c.inicio, 30, 0, c.pagamento);
        EXPECT_EQ(lista.CountErros(), 0);
        EXPECT_EQ(LinhasDe("select F.BDDATAPAGFE, F.BDBASEIRFE, I.BDVALVFE from QRH_EMP_TFERIAS F join "
                           "QRHF_EMP_TVERBAFE I on (I.BDCODEMP = F.BDCODEMP and I.BDCODCOL = F.BDCODCOL and "
                           "I.BDINIPERAQUISFE = F.BDINIPERAQUISFE and I.BDCODFE = F.BDCODFE and I.BDCODVER = 371) "
                           "where F.BDCODEMP = 1 and F.BDCODCOL = " +
                           std::to_string(c.col)),
                  (std::vector<std::string>{FormatDateTime("dd/mm/yyyy", c.pagamento) + "|" + c.irrf}));
        ExcluiFerias(1, c.col, c.inicio);
    }
}

TEST_F(FeriasDemoTest, TheDoublingOfALateVacationBearsIncomeTaxButNeitherINSSNorFGTS) {
    // José (7, daily, one IR dependant) takes his period 07/01/2024-06/01/2025 from 09/02/2026, after its
    // concession year (06/01/2026): the 30 days at his 2026 daily rate, 3,006.90, and their third
    // 1,002.30, twice. The doubling is not salary of contribution (Lei 8.212/1991 art. 28 §9 "d") nor of
    // FGTS (Lei 8.036/1990 art. 15 §6): INSS and FGTS bear on 3,006.90 + 1,002.30 = 4,009.20 alone;
    // the income tax on the whole 8,018.40.
    //   INSS 2026: 4,009.20 x 12 % - 111.40 = 369.70; FGTS 8 % of each month's base: 20 days 2,672.80
    //   -> 213.82, 10 days 1,336.40 -> 106.91, 320.73. February's INSS is the table's on its own base
    //   (1,621.00 x 7.5 % + 1,051.80 x 9 % = 121.575 + 94.662 = 216.24), March takes the rest, 153.46.
    //   IRRF: the simplified 607.20 beats INSS and a dependant (369.70 + 189.59 = 559.29): base 7,411.20,
    //   x 27.5 % - 908.73 = 1,129.35, no 2026 reduction above 7,350.00.
    Grava(7, DF(2026, 2, 9));
    EXPECT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(ItensGravados(7), (std::vector<std::string>{"350|3006.9", "352|1002.3", "356|3006.9", "357|1002.3",
                                                          "370|369.7", "371|1129.35"}));
    EXPECT_EQ(LinhasDe("select BDBASEINSSFE, BDBASEFGTSFE, BDVALORFGTSFE, BDBASEIRFE from QRH_EMP_TFERIAS where "
                       "BDCODEMP = 1 and BDCODCOL = 7 and BDINIPERGOZOFE = '2026-02-09'"),
              (std::vector<std::string>{"4009.2|4009.2|320.73|7411.2"}));
    EXPECT_EQ(LinhasDe("select BDREFFE, BDBASEINSSRFE, BDVALORINSSRFE, BDBASEFGTSRFE, BDVALORFGTSRFE from "
                       "QRH_EMP_TFERIASREF where BDCODEMP = 1 and BDCODCOL = 7 and BDINIPERAQUISFE = '2024-01-07' "
                       "order by BDREFFE"),
              (std::vector<std::string>{"202602|2672.8|216.24|2672.8|213.82", "202603|1336.4|153.46|1336.4|106.91"}));
}

TEST_F(FeriasDemoTest, AStatutoryDirectorIsRefusedBeforeTheCalculation) {
    TPedidoFerias p;
    p.Empresa = 1, p.Colaborador = 11, p.Inicio = DF(2026, 3, 2), p.Dias = 30;
    try {
        ProgramaFerias(p);
        FAIL() << "scheduled";
    } catch (const EDadosInvalidos &e) {
        EXPECT_STREQ(e.what(), "Empresa: 1, Colaborador: 11. O colaborador é diretor não empregado, remunerado por "
                               "pró-labore e sem FGTS: não tem direito a férias pela CLT.");
    }
    // A director the company deposits FGTS for takes his vacation as the employees do.
    Exec("UPDATE QRH_EMP_TCOLCON SET BDPERCFGTSCOL = 8 WHERE BDCODEMP = 1 AND BDCODCOL = 11");
    EXPECT_EQ(ProgramaFerias(p).FDiasFerias_Dado, Dias(30));
}

// --- the month's receipts read back a page at a time ---------------------------------------------------------

//! A receipt as the commands print it, every figure and line of it in one text.
std::string TextoDoReciboLido(const Holerite &h) {
    std::string t = std::to_string(h.codcol) + " " + h.nome + " " + h.tipo + " dep " + std::to_string(h.dependentes_ir);
    for (const ItemHolerite &i : h.itens)
        t += " | " + std::to_string(i.verba) + " " + i.descricao + " " + i.natureza + " " + i.referencia.ToString(4) +
             " " + i.valor.ToString(4);
    for (const Currency &c : {h.proventos, h.descontos, h.liquido, h.base_inss, h.inss, h.base_irrf, h.irrf,
                              h.base_fgts, h.fgts, h.base_irrf_liquida.value_or(Currency())})
        t += " " + c.ToString(4);
    const FeriasHolerite &f = *h.ferias;
    t += " gozo " + std::to_string(f.inicio.YYYYMMDD()) + "-" + std::to_string(f.fim.YYYYMMDD()) + " aquisitivo " +
         std::to_string(f.aquisitivo_inicio.YYYYMMDD()) + " dias " + std::to_string(f.dias);
    for (const MesFerias &m : f.meses)
        t += " mes " + std::to_string(m.competencia) + " " + m.dias.ToString(4) + " " + m.inss.ToString(4) + " " +
             m.irrf.ToString(4) + " " + m.fgts.ToString(4);
    return t;
}

//! The receipts and totals of a reading, page by page.
std::vector<std::string> LeituraDasFerias(const SelecaoFolha &prSelecao, int prPagina, TDateTime prInicio = {}) {
    std::vector<std::string> r;
    const TotaisFolha t = LeFeriasGravadas(
        prSelecao, [&](const Holerite &h) { r.push_back(TextoDoReciboLido(h)); }, prInicio, prPagina);
    r.push_back("totais " + std::to_string(t.colaboradores) + " " + t.proventos.ToString(4) + " " +
                t.descontos.ToString(4) + " " + t.liquido.ToString(4) + " " + t.inss.ToString(4) + " " +
                t.irrf.ToString(4) + " " + t.fgts.ToString(4) + " " + t.debito.ToString(4) + " " +
                t.credito.ToString(4));
    return r;
}

TEST_F(FeriasDemoTest, TheMonthsReceiptsReadInSmallPagesAreThoseOfOnePage) {
    // Four employees, one of them (2) with two vacations starting in March: 14 days from 02/03/2026 and the
    // other 16 of the period from 16/03/2026.
    Grava(2, DF(2026, 3, 2), 14);
    Grava(2, DF(2026, 3, 16), 16);
    for (int col : {3, 6, 19})
        Grava(col);
    ASSERT_EQ(lista.CountErros(), 0);
    const SelecaoFolha mes{202603, 1, true, {}};
    const std::vector<std::string> inteira = LeituraDasFerias(mes, PaginaDeFerias);
    ASSERT_EQ(inteira.size(), 6u); // five receipts and the totals
    EXPECT_EQ(inteira.front().substr(0, 2), "2 ");
    EXPECT_FALSE(inteira.back().ends_with(" 0.0000 0.0000")) << "the month's postings: " << inteira.back();
    // A page that cuts between the two vacations of one employee, one that he alone fills, and others.
    for (int pagina : {1, 2, 3, 4})
        EXPECT_EQ(LeituraDasFerias(mes, pagina), inteira) << pagina;
    // A list of employees, in pages smaller than it: the listed ones only.
    const SelecaoFolha lista_de_dois{202603, 1, false, {2, 19}};
    std::vector<std::string> esperado{inteira[0], inteira[1], inteira[4]};
    const std::vector<std::string> dois = LeituraDasFerias(lista_de_dois, PaginaDeFerias);
    ASSERT_EQ(dois.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(dois.begin(), dois.end() - 1), esperado);
    EXPECT_EQ(LeituraDasFerias(lista_de_dois, 1), dois);
    // The receipts of the day asked only (the batch's receipts): employee 2's second vacation is left out.
    const std::vector<std::string> do_dia = LeituraDasFerias(mes, 1, DF(2026, 3, 2));
    ASSERT_EQ(do_dia.size(), 5u);
    EXPECT_EQ(do_dia[0], inteira[0]);
    EXPECT_EQ(do_dia[1], inteira[2]);
    EXPECT_EQ(do_dia, LeituraDasFerias(mes, PaginaDeFerias, DF(2026, 3, 2)));
    // Each one as read alone.
    for (int col : {2, 3, 6, 19})
        EXPECT_EQ(TextoDoReciboLido(*LeFeriasGravada(1, col, DF(2026, 3, 2))),
                  do_dia[size_t(
                      std::find_if(do_dia.begin(), do_dia.end(),
                                   [&](const std::string &l) { return l.rfind(std::to_string(col) + " ", 0) == 0; }) -
                      do_dia.begin())]);
}

// A batch's writer looks at what is stored of its vacations in one statement: for each vacation it finds
// what the look at that vacation alone finds, the vacations of the history, the ones stored now and the
// ones with nothing stored alike.
TEST_F(FeriasDemoTest, TheBatchLookFindsWhatTheLookAtEachVacationFinds) {
    Grava(2, DF(2026, 3, 2), 14);
    Grava(2, DF(2026, 3, 16), 16);
    Grava(3);
    ASSERT_EQ(lista.CountErros(), 0);
    std::vector<TFeriasDoColaborador> ferias;
    for (const auto &row :
         ConexaoAtual()
             ->Query("select BDCODCOL, BDINIPERAQUISFE, BDCODFE from QRH_EMP_TFERIAS where BDCODEMP = "
                     "1 and BDCODCOL in (2, 3, 6) order by BDINIPERAQUISFE desc")
             .rows)
        ferias.push_back({row[0].AsInteger(), row[1].AsDateTime(), row[2].AsInteger()});
    ASSERT_GE(ferias.size(), 3u);
    // Not stored: a code of a stored period that is not there, and an employee's period of another.
    ferias.push_back({ferias.front().col, ferias.front().inicioPeriodo, 9});
    ferias.push_back({19, ferias.front().inicioPeriodo, 1});
    const std::vector<TFeriasNoBanco> lote = FeriasNoBancoDoLote(1, ferias);
    ASSERT_EQ(lote.size(), ferias.size());
    int comItens = 0, semCabecalho = 0;
    for (size_t k = 0; k < ferias.size(); ++k) {
        const TFeriasNoBanco so = FeriasNoBanco(1, ferias[k].col, ferias[k].inicioPeriodo, ferias[k].codFe);
        EXPECT_EQ(lote[k].cabecalho, so.cabecalho) << k;
        EXPECT_EQ(lote[k].itens, so.itens) << k;
        comItens += lote[k].itens > 0;
        semCabecalho += !lote[k].cabecalho;
    }
    EXPECT_EQ(comItens, 3) << "the three vacations stored now";
    EXPECT_GE(semCabecalho, 2);
    EXPECT_TRUE(FeriasNoBancoDoLote(2, ferias).at(0).cabecalho == false) << "another company's";
    EXPECT_TRUE(FeriasNoBancoDoLote(1, {}).empty());
}

} // namespace
} // namespace folha::test
