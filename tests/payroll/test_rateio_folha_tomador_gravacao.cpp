// What each taker's share of an employee's month stores and shows: its health-plan fees under its
// allocation row, the per-taker storage adding up to the whole, the whole taxes in its footer and the
// detail lines of its instalments and alimony.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/RateioFolhaTomadorTeste.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uDadosVerba.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

TEST(RateioFolhaTomadorPlanoSaude, ADependantsFeeEntryGivesItsDependantAndValue) {
    struct Caso {
        const char *entrada, *dependente, *valor;
    } casos[] = {{"2|50.00", "2", "50.00"},
                 {"12|0.01", "12", "0.01"},
                 {"3", "3", "0.00"},
                 {"x|1", "0", "1.00"},
                 {"|", "0", "0.00"}};
    for (const Caso &c : casos) {
        EXPECT_EQ(TRateioFolhaTomador::GetValueDep(c.entrada, 0), C(c.dependente)) << c.entrada;
        EXPECT_EQ(TRateioFolhaTomador::GetValueDep(c.entrada, 1), C(c.valor)) << c.entrada;
    }
}

TEST_F(RateioFolhaTomadorTest, EachShareDetailsItsHealthPlanFeesUnderItsAllocationRow) {
    // Employee 1's company pays health plan 7: his own fee and his two dependants' are item 180.
    Exec("update QRHF_BASE_TEMPVINC set BDCODPLACONVSAU = 7 where BDCODEMP = 1");
    calculo = TCalculo::Create<TCalculo_FolhaNormal>(&owner);
    calculo->pGravaCalculo(true);
    TParCalculo filtro;
    calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, filtro, TDateTime(), TDateTime());
    ExecutaCalculoGeral(*calculo, 50);
    ASSERT_NE(calculo->FDAODetalhe, nullptr);
    auto conv = std::make_unique<TDAOFactory>(nullptr, "", "tbConvSaude", "");
    for (const char *c : {"BDCODEMP", "BDCODCOL", "BDCODPLACONVSAU", "BDCODDPN", "BDCODOPERADORA", "BDCODCONVENIO",
                          "BDCODVERTITMENS", "BDCODVERDEPMENS"})
        conv->AddFieldDef(c, VarType::Integer);
    for (const char *c : {"BDMENSFORMULA", "BDRAZAOSOCIAL"})
        conv->AddFieldDef(c, VarType::Text);
    // The holder, two dependants by formula, one typed (not detailed), and another plan.
    const int linhas[][3] = {{7, 0, 1}, {7, 2, 1}, {7, 3, 1}, {7, 4, 0}, {8, 0, 1}};
    for (const auto &l : linhas) {
        conv->Append();
        conv->FN("BDCODEMP") = Variant(1);
        conv->FN("BDCODCOL") = Variant(1);
        conv->FN("BDCODPLACONVSAU") = Variant(l[0]);
        conv->FN("BDCODDPN") = Variant(l[1]);
        conv->FN("BDCODOPERADORA") = Variant(11);
        conv->FN("BDCODCONVENIO") = Variant(5);
        conv->FN("BDCODVERTITMENS") = Variant(180);
        conv->FN("BDCODVERDEPMENS") = Variant(180);
        conv->FN("BDMENSFORMULA") = Variant(l[2] ? "TRUE" : "FALSE");
        conv->FN("BDRAZAOSOCIAL") = Variant("Saúde Vida S.A.");
        conv->Post();
    }
    calculo->FDAOConvSaude = std::move(conv);
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
         "(1, 1, 202601, 1, '2026-01-01')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
         "(1, 1, 202601, 2, '2026-01-22')");
    TRateioTeste r;
    r.Select_Calculo("BDCODEMP = 1", "BDCODCOL = 1", 202601);
    r.FCalculoAgrupado = calculo;
    r.pCarregaProporc();
    ASSERT_EQ(r.FParcelas.size(), 2u);
    r.FParcelas[0].Verbas->Add(Verba(180, "0.030.1.0.00", "0", "100.00").release());
    r.FParcelas[1].Verbas->Add(Verba(180, "0.030.1.0.00", "0", "33.33").release());
    r.pGravaDetalhesAlocacao();
    std::vector<std::string> saude;
    TDAOFactory &d = *calculo->FDAODetalhe;
    for (d.First(); !d.Eof(); d.Next())
        if (d.FN("BDCODVER").AsInteger() == 180)
            saude.push_back(LinhaDe(d, {"BDORDEM", "BDITEM", "BDTIPODET", "BDNIVELDET", "BDVALV", "BDINFAUX"}));
    std::sort(saude.begin(), saude.end(), [](const std::string &a, const std::string &b) {
        return std::stoi(a.substr(2)) < std::stoi(b.substr(2));
    });
    // Each share: its allocation row, then its holder's fee (the share's item) and its dependants' (the share's
    // item split between them, the last taking the odd cent), numbered on after the rows already there.
    EXPECT_EQ(saude, (std::vector<std::string>{"1|0|2|1|100|", "1|1|8|2|100|0.7.11.5.", "1|2|8|2|50|2.7.11.5.",
                                               "1|3|8|2|50|3.7.11.5.", "2|4|2|1|33.33|", "2|5|8|2|33.33|0.7.11.5.",
                                               "2|6|8|2|16.67|2.7.11.5.", "2|7|8|2|16.66|3.7.11.5."}));
}

//! Figures of a stored month: per employee, the header's (net pay, INSS base, INSS, IRRF base, IRRF, FGTS
//! base, FGTS) and each item's value, as one comparable text per employee.
std::map<int, std::string> FigurasGravadas(bool prPorTomador, const std::string &prColaboradores) {
    const std::string cab = prPorTomador ? "QRHF_EMP_TFOLHATOMADOR" : "QRHF_EMP_TFOLHANORMAL",
                      ref = prPorTomador ? "BDREFTOMADOR" : "BDREFFN", s = prPorTomador ? "FT" : "FN",
                      itens = prPorTomador ? "QRHF_EMP_TVERBATOMADOR" : "QRHF_EMP_TVERBAFN";
    std::map<int, std::string> r;
    for (const std::string &l :
         LinhasDe("select BDCODCOL, sum(BDLIQUIDO), sum(BDBINSS" + s + "), sum(BDINSS" + s + "), sum(BDBIRRF" + s +
                  "), sum(BDIRRF" + s + "), sum(BDBFGTS" + s + "), sum(BDFGTS" + s + ") from " + cab +
                  " where BDCODEMP = 1 and " + ref + " = 202601 and BDCODCOL in (" + prColaboradores +
                  ") group by BDCODCOL order by BDCODCOL"))
        r[std::stoi(l.substr(0, l.find('|')))] = l.substr(l.find('|') + 1);
    for (const std::string &l :
         LinhasDe("select BDCODCOL, BDCODVER, sum(BDVALV" + s + ") from " + itens + " where BDCODEMP = 1 and " +
                  (prPorTomador ? std::string("BDREFTOMADOR") : std::string("BDREFFN")) +
                  " = 202601 and BDCODCOL in (" + prColaboradores + ") group by BDCODCOL, BDCODVER having sum(BDVALV" +
                  s + ") <> 0 order by BDCODCOL, BDCODVER"))
        r[std::stoi(l.substr(0, l.find('|')))] += " " + l.substr(l.find('|') + 1);
    return r;
}

TEST_F(RateioFolhaTomadorTest, AnEmployeeWithTakerRowsIsStoredPerTakerAndTheSharesAddUpToTheWhole) {
    // Each case: an employee and the entry dates of his taker rows in January.
    struct Caso {
        int colaborador;
        std::vector<const char *> entradas;
        std::vector<int> dias;
        std::vector<const char *> horasExtras = {}; //!< overtime typed per taker row ("" none)
        bool liquidoPorDias = true;                 //!< each share's net pay is about its days' part
    };
    const std::vector<Caso> casos = {
        // three takers, cents left over; the overtime typed per taker: none at the second
        {1, {"2026-01-01", "2026-01-11", "2026-01-21"}, {10, 10, 11}, {"8.00", "", "2.30"}},
        {2, {"2026-01-01", "2026-01-16"}, {15, 16}},            // two takers
        {3, {"2025-11-03"}, {31}},                              // one row of an earlier month: one share
        {20, {"2026-01-01", "2026-01-10"}, {9, 22}, {}, false}, // on vacation from the 19th
        {30, {"2026-01-01", "2026-01-17"}, {16, 15}},           // alimony to two children
    };
    const std::string todos = "1, 2, 3, 20, 30";
    // Employee 20 enjoys 20 days of vacation from 19/01/2026, paid in advance with the vacation's items.
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, BDINIPERGOZOFE, "
         "BDFIMPERGOZOFE, BDQTDGOZOFE, BDDATAPAGFE) values (1, 20, '2025-01-02', 1, '2026-01-01', '2026-01-19', "
         "'2026-02-07', 20, '2026-01-16')");
    Exec("insert into QRH_EMP_TFERIASREF (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDDIASFERFE) "
         "values (1, 20, '2025-01-02', 1, 202601, 13)");
    Exec("insert into QRHF_EMP_TVERBARFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDCODVER, BDVALVRFE) "
         "values (1, 20, '2025-01-02', 1, 202601, 1, 1058.06)");
    // The vacation days paid by the vacation's receipt, shown in the month's payslip (item 360).
    Exec("insert into QRHF_EMP_TVERBARFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDCODVER, BDVALVRFE) "
         "values (1, 20, '2025-01-02', 1, 202601, 350, 1733.33)");
    // Overtime typed per taker row in place of the month's launch sheet (item 7, hours hh.mm).
    for (const Caso &c : casos) {
        if (c.horasExtras.empty())
            continue;
        Exec("delete from QRHF_EMP_TPLANLANC where BDCODEMP = 1 and BDCODCOL = " + std::to_string(c.colaborador) +
             " and BDCODVER = 7");
        for (size_t o = 0; o < c.horasExtras.size(); ++o)
            if (*c.horasExtras[o])
                Exec("insert into QRHF_EMP_TVERBAPREPFN (BDCODEMP, BDCODCOL, BDORDEM, BDCODVER, BDREFERENCIA, "
                     "BDREFVPFN) values (1, " +
                     std::to_string(c.colaborador) + ", " + std::to_string(o + 1) + ", 7, 202601, " + c.horasExtras[o] +
                     ")");
    }
    const auto calcula = [&](bool recalcula) {
        if (calculo)
            calculo->FreeCalc();
        calculo = TCalculo::Create<TCalculo_FolhaNormal>(&owner);
        calculo->SetInconsistencia(&lista);
        calculo->pGravaCalculo(true);
        TParCalculo filtro;
        filtro.wRecalcula = recalcula;
        calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL in (" + todos + ")", nullptr, filtro,
                             TDateTime(), TDateTime());
        ExecutaCalculoGeral(*calculo, 50);
    };
    calcula(false);
    const std::map<int, std::string> inteiros = FigurasGravadas(false, todos);
    const auto pensoes = LinhasDe("select BDCODVER, BDCODDPN, BDVALPEND from QRHF_EMP_TFNPENSAO_DEP where BDCODEMP = 1 "
                                  "and BDCODCOL = 30 and BDREFFN = 202601 order by BDCODVER, BDCODDPN");
    ASSERT_EQ(pensoes.size(), 2u);
    ASSERT_EQ(inteiros.size(), casos.size()) << TextosDaLista(lista);

    for (const Caso &c : casos)
        for (size_t o = 0; o < c.entradas.size(); ++o)
            Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values (1, " +
                 std::to_string(c.colaborador) + ", " + std::string(c.entradas[o]).substr(0, 4) +
                 std::string(c.entradas[o]).substr(5, 2) + ", " + std::to_string(o + 1) + ", '" + c.entradas[o] + "')");
    calcula(true);
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);

    // The month is now stored per taker only, and the shares add up to the whole, figure by figure and
    // item by item, to the cent.
    EXPECT_TRUE(FigurasGravadas(false, todos).empty());
    EXPECT_EQ(FigurasGravadas(true, todos), inteiros);
    for (const Caso &c : casos) {
        const std::string k =
            " where BDCODEMP = 1 and BDREFTOMADOR = 202601 and BDCODCOL = " + std::to_string(c.colaborador);
        EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHATOMADOR" + k).at(0), std::to_string(c.entradas.size()))
            << c.colaborador;
        // Each share's net pay before its taxes (INSS and income tax, recalculated per share) is about its
        // days' part (unless items were typed per taker).
        if (!c.liquidoPorDias || !c.horasExtras.empty())
            continue;
        const auto liquidos = LinhasDe(
            "select F.BDLIQUIDO + coalesce((select sum(V.BDVALVFT) from QRHF_EMP_TVERBATOMADOR V where V.BDCODEMP = "
            "F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V.BDREFTOMADOR = F.BDREFTOMADOR and V.BDORDEM = F.BDORDEM and "
            "V.BDCODVER in (17, 18)), 0) from QRHF_EMP_TFOLHATOMADOR F" +
            k + " order by F.BDORDEM");
        Currency total;
        for (const std::string &l : liquidos)
            total += C(l);
        for (size_t o = 0; o < liquidos.size(); ++o) {
            const Currency parte = total * c.dias[o] / 31, diferenca = C(liquidos[o]) - parte;
            EXPECT_LE(diferenca < Currency() ? -diferenca : diferenca, C("0.05")) << c.colaborador << " share " << o;
        }
    }
    // The vacation's days are not paid as salary: the shares of employee 20 hold the commercial month's 30
    // days less the 13 of vacation (CLT art. 64), 2,584.75 / 30 x 17 = 1,464.6917, 1,464.69, by the days
    // each worked: 9 at the first taker, and 9 of the second's 22 (13 on vacation), half each, 732.345:
    // 732.35 and 732.34.
    EXPECT_EQ(LinhasDe("select BDORDEM, BDVALVFT from QRHF_EMP_TVERBATOMADOR where BDCODEMP = 1 and BDCODCOL = 20 "
                       "and BDREFTOMADOR = 202601 and BDCODVER = 1 order by BDORDEM"),
              (std::vector<std::string>{"1|732.35", "2|732.34"}));
    // The taxes are recalculated by each share on its own pieces: a share's INSS carries its own rate, a real
    // one, and the pieces still add up to the employee's INSS (above).
    for (const std::string &l : LinhasDe("select BDREFVFT from QRHF_EMP_TVERBATOMADOR where BDCODEMP = 1 and "
                                         "BDCODCOL in (1, 2, 3) and BDREFTOMADOR = 202601 and BDCODVER = 17")) {
        EXPECT_GE(C(l), C("7.5")) << l;
        EXPECT_LE(C(l), C("14")) << l;
    }
    // The vacation item goes by the vacation's days, not the month's: the days from the 19th are all of
    // the second taker's row, which takes the whole item.
    const auto ferias = LinhasDe("select BDORDEM, BDVALVFT from QRHF_EMP_TVERBATOMADOR where BDCODEMP = 1 and "
                                 "BDCODCOL = 20 and BDREFTOMADOR = 202601 and BDCODVER = 360 order by BDORDEM");
    ASSERT_FALSE(ferias.empty()) << "no vacation item in the month";
    EXPECT_EQ(ferias.back(), "2|1733.33");
    for (size_t k = 0; k + 1 < ferias.size(); ++k)
        EXPECT_EQ(C(ferias[k].substr(ferias[k].find('|') + 1)), Currency()) << ferias[k];
    // Employee 1's overtime goes to the takers as typed (8h and 2h30 of 10h30), and its rest day (item 9)
    // in the same proportion, not by days: the second taker, without overtime, has none of either.
    const auto porOrdem = [&](int prCodVer) {
        std::map<int, Currency> r;
        for (const std::string &l :
             LinhasDe("select BDORDEM, BDVALVFT from QRHF_EMP_TVERBATOMADOR where BDCODEMP = 1 and BDCODCOL = 1 and "
                      "BDREFTOMADOR = 202601 and BDVALVFT <> 0 and BDCODVER = " +
                      std::to_string(prCodVer)))
            r[std::stoi(l.substr(0, l.find('|')))] = C(l.substr(l.find('|') + 1));
        return r;
    };
    const std::map<int, Currency> horasExtras = porOrdem(7), dsr = porOrdem(9);
    ASSERT_EQ(horasExtras.size(), 2u);
    ASSERT_EQ(dsr.size(), 2u);
    EXPECT_EQ(horasExtras.count(2), 0u);
    EXPECT_EQ(dsr.count(2), 0u);
    const Currency totalHE = horasExtras.at(1) + horasExtras.at(3), totalDSR = dsr.at(1) + dsr.at(3);
    EXPECT_EQ(Arredonda(totalHE * 8 / C("10.5"), 2), horasExtras.at(1));
    EXPECT_EQ(Arredonda(totalDSR * horasExtras.at(1) / totalHE, 2), dsr.at(1));
    // Each share's INSS is evaluated on its own INSS base (the second, without overtime, has the least),
    // and the cents that the shares' pieces leave of the employee's INSS are spread among them.
    std::map<int, Currency> baseINSS;
    Currency baseTotal;
    for (const std::string &l : LinhasDe(
             "select T.BDORDEM, sum(iif(R.BDTIPOCODVER in (1, 3), -T.BDVALVFT, T.BDVALVFT)) from "
             "QRHF_EMP_TVERBATOMADOR T join QRH_BASE_TVERBAS V on V.BDCODVER = T.BDCODVER join QRH_BASE_TVERBAS_REF R "
             "on R.BDCODVER = T.BDCODVER and R.BDREFVER = (select max(R2.BDREFVER) from QRH_BASE_TVERBAS_REF R2 where "
             "R2.BDCODVER = T.BDCODVER and R2.BDREFVER <= 202601) where T.BDCODEMP = 1 and T.BDCODCOL = 1 and "
             "T.BDREFTOMADOR = 202601 and R.BDINSSVER = 1 and V.BDCLAVER not like '9%' group by T.BDORDEM")) {
        baseINSS[std::stoi(l.substr(0, l.find('|')))] = C(l.substr(l.find('|') + 1));
        baseTotal += C(l.substr(l.find('|') + 1));
    }
    const std::map<int, Currency> inss = porOrdem(17);
    ASSERT_EQ(inss.size(), 3u);
    Currency inssTotal;
    for (const auto &[ordem, valor] : inss)
        inssTotal += valor;
    EXPECT_EQ(inssTotal, C("385.12"));
    EXPECT_LT(inss.at(2), inss.at(1));
    EXPECT_LT(inss.at(2), inss.at(3));
    EXPECT_LT(inss.at(2), Arredonda(inssTotal * 10 / 31, 2));
    // Each share's header carries its own INSS base, the one its INSS was weighed by.
    for (const std::string &l : LinhasDe("select BDORDEM, BDBINSSFT from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = 1 and "
                                         "BDCODCOL = 1 and BDREFTOMADOR = 202601"))
        EXPECT_EQ(C(l.substr(l.find('|') + 1)), baseINSS[std::stoi(l.substr(0, l.find('|')))]) << l;
    // Each beneficiary's alimony is shared too: his parts add up to what he had of the whole payroll, and
    // in each share the beneficiaries add up to the share's alimony item.
    EXPECT_EQ(LinhasDe("select BDCODVER, BDCODDPN, sum(BDVALPEND) from QRHF_EMP_TFTPENSAO_DEP where BDCODEMP = 1 and "
                       "BDCODCOL = 30 and BDREFTOMADOR = 202601 group by BDCODVER, BDCODDPN order by 1, 2"),
              pensoes);
    EXPECT_EQ(LinhasDe("select P.BDORDEM, sum(P.BDVALPEND) from QRHF_EMP_TFTPENSAO_DEP P where P.BDCODEMP = 1 and "
                       "P.BDCODCOL = 30 and P.BDREFTOMADOR = 202601 group by P.BDORDEM order by 1"),
              LinhasDe("select BDORDEM, BDVALVFT from QRHF_EMP_TVERBATOMADOR where BDCODEMP = 1 and BDCODCOL = 30 and "
                       "BDREFTOMADOR = 202601 and BDCODVER = 26 order by 1"));
    // Calculated again, the shares replace themselves: nothing doubles.
    calcula(true);
    EXPECT_EQ(FigurasGravadas(true, todos), inteiros);
}

//! The employee's INSS of the month by the 2026 table, slice by slice: 7.5 % up to 1,621.00, 9 % up to
//! 2,902.84, 12 % up to 4,354.27 and 14 % up to the ceiling of 8,475.55, rounded to the cent.
Currency Inss2026(Currency prBase) {
    const Currency tetos[] = {C("1621.00"), C("2902.84"), C("4354.27"), C("8475.55")};
    const int aliquotas[] = {75, 90, 120, 140}; // in tenths of a per cent
    Currency inss, piso;
    for (int k = 0; k < 4 && prBase > piso; ++k) {
        const Currency faixa = std::min(prBase, tetos[k]) - piso;
        inss += faixa * aliquotas[k] / 1000;
        piso = tetos[k];
    }
    return Arredonda(inss, 2);
}
//! The rate of the 2026 INSS table's bracket the base reaches.
Currency AliquotaInss2026(Currency prBase) {
    return prBase <= C("1621.00")   ? C("7.5")
           : prBase <= C("2902.84") ? C("9")
           : prBase <= C("4354.27") ? C("12")
                                    : C("14");
}

TEST_F(RateioFolhaTomadorTest, EveryShareShowsTheEmployeesWholeTaxesAndRateInItsFooter) {
    // Employee 1 works for three takers in January (from the 1st, the 11th and the 21st): his INSS is one
    // tax on his whole base, split among the shares; each share's footer and tax lines show that tax.
    for (const char *entrada : {"2026-01-01", "2026-01-11", "2026-01-21"})
        Exec(std::string("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) "
                         "values (1, 1, 202601, (select count(*) + 1 from QRHF_EMP_TPREPFN where BDCODCOL = 1), '") +
             entrada + "')");
    calculo = TCalculo::Create<TCalculo_FolhaNormal>(&owner);
    calculo->SetInconsistencia(&lista);
    calculo->pGravaCalculo(true);
    TParCalculo filtro;
    filtro.wRecalcula = true;
    calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, filtro, TDateTime(), TDateTime());
    ExecutaCalculoGeral(*calculo, 50);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const std::string k = " from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = 1 and BDCODCOL = 1 and BDREFTOMADOR = 202601";
    // The employee's whole: the sum of the shares' bases and taxes.
    const auto todo = LinhasDe("select sum(BDBINSSFT), sum(BDINSSFT), sum(BDBIRRFFT), sum(BDIRRFFT)" + k);
    ASSERT_EQ(todo.size(), 1u);
    const Currency base = C(todo[0].substr(0, todo[0].find('|')));
    // The law's INSS of that base and its bracket's rate (no vacation in the month: the whole INSS is the month's).
    const Currency inss = Inss2026(base), aliquota = AliquotaInss2026(base);
    EXPECT_EQ(
        C(todo[0].substr(todo[0].find('|') + 1, todo[0].find('|', todo[0].find('|') + 1) - todo[0].find('|') - 1)),
        inss)
        << todo[0];
    const auto rodapes = LinhasDe("select BDORDEM, BDBASEINSSRODAPE, BDVALORINSSRODAPE, BDBASEIRRFRODAPE, "
                                  "BDVALORIRRFRODAPE" +
                                  k + " order by BDORDEM");
    ASSERT_EQ(rodapes.size(), 3u);
    // Every share's footer: the whole base and INSS, and the whole IR base and tax.
    for (size_t o = 0; o < rodapes.size(); ++o)
        EXPECT_EQ(rodapes[o], std::to_string(o + 1) + "|" + todo[0]) << "share " << o + 1;
    // Every share's INSS line at the rate of the employee's bracket, not that of its own part of the base.
    for (const std::string &l : LinhasDe("select BDORDEM, BDREFVFT from QRHF_EMP_TVERBATOMADOR where BDCODEMP = 1 and "
                                         "BDCODCOL = 1 and BDREFTOMADOR = 202601 and BDCODVER = 17"))
        EXPECT_EQ(C(l.substr(l.find('|') + 1)), aliquota) << l << ", base " << base.ToString(2);
}

TEST_F(RateioFolhaTomadorTest, EachShareStoresTheDetailLinesOfItsInstalmentsAndAlimony) {
    // Employee 8 pays an instalment of 450.00 of a loan (contract 1, instalment 1 of 01/2026, not a payroll
    // loan) and works for two takers from the 1st and the 16th (15 and 16 of 31 days); employee 30 pays
    // alimony to two children and works for two takers from the 1st and the 17th.
    Exec("update QRH_EMP_TPARCELAMENTOS set BDECONSIGNADO = 'FALSE' where BDCODEMP = 1 and BDCODCOL = 8");
    for (const char *linha : {"1, 8, 202601, 1, '2026-01-01'", "1, 8, 202601, 2, '2026-01-16'",
                              "1, 30, 202601, 1, '2026-01-01'", "1, 30, 202601, 2, '2026-01-17'"})
        Exec(std::string("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) "
                         "values (") +
             linha + ")");
    calculo = TCalculo::Create<TCalculo_FolhaNormal>(&owner);
    calculo->SetInconsistencia(&lista);
    calculo->pGravaCalculo(true);
    TParCalculo filtro;
    filtro.wRecalcula = true;
    calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL in (8, 30)", nullptr, filtro, TDateTime(),
                         TDateTime());
    ExecutaCalculoGeral(*calculo, 50);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const auto detalhes = [](int prCol, int prTipo) {
        return LinhasDe("select BDORDEM, BDCODVER, BDVALVFTD from QRHF_EMP_TVERBAFT_DET where BDCODEMP = 1 and "
                        "BDCODCOL = " +
                        std::to_string(prCol) + " and BDREFTOMADOR = 202601 and BDTIPODETFTD = " +
                        std::to_string(prTipo) + " order by BDORDEM, BDCODVER, BDITEMFTD");
    };
    // The instalment by the days: 450.00 x 15 / 31 = 217.7419 -> 217.74 at the first taker, and the rest,
    // 450.00 - 217.74 = 232.26, at the second: the item and its instalment line alike, and each share
    // records its part of the instalment.
    EXPECT_EQ(LinhasDe("select BDORDEM, BDVALVFT from QRHF_EMP_TVERBATOMADOR where BDCODEMP = 1 and BDCODCOL = 8 and "
                       "BDREFTOMADOR = 202601 and BDCODVER = 40 order by BDORDEM"),
              (std::vector<std::string>{"1|217.74", "2|232.26"}));
    EXPECT_EQ(detalhes(8, 10), (std::vector<std::string>{"1|40|217.74", "2|40|232.26"}));
    EXPECT_EQ(LinhasDe("select BDORDEM, BDCODPARC, BDPARCELAPI, BDCODVER from QRHF_EMP_TPARCDETCALC where BDCODEMP = 1 "
                       "and BDCODCOL = 8 and BDREFCALC = 202601 order by BDORDEM"),
              (std::vector<std::string>{"1|1|1|40", "2|1|1|40"}));
    // Each share's alimony lines: one per child, his part of the share's alimony, as the share stores it.
    const auto pensoes = LinhasDe("select BDORDEM, BDCODVER, BDVALPEND from QRHF_EMP_TFTPENSAO_DEP where BDCODEMP = 1 "
                                  "and BDCODCOL = 30 and BDREFTOMADOR = 202601 order by BDORDEM, BDCODVER, BDCODDPN");
    ASSERT_EQ(pensoes.size(), 4u);
    EXPECT_EQ(detalhes(30, 6), pensoes);
}

} // namespace
} // namespace folha::test
