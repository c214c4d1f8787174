// Grid pay items: conversion from calculated items, frozen entries, orders and the text dump.
#include "foundation/uVerbaGrid.h"

#include "foundation/uString_JOV.h"

#include "platform/Exceptions.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace folha;
using namespace folha::currency_literals;

namespace {

// Exercises the items of the pay grid and the list that holds them. Tests build grid items
// straight into a list with Item, or make calculated items with Calc and convert them through
// Assign, then compare the order of the codes taken by Codigos. Item returns a pointer to an entry
// the list goes on holding, so callers adjust fields through it and do not free it. The last two
// tests fix the exact text of the dump and of the amounts in it, where one changed space or
// rounding fails the comparison.
TVerbaGrid *Item(TListaVerbasGrid &l, int codigo, TVerbaProvDesc tipo = TVerbaProvDesc::vpdProvento, int ordem = 0) {
    TVerbaGrid *v = l.Add();
    v->FCodVerba = codigo;
    v->FTipoCodVerba = tipo;
    v->FOrdemVerba = ordem;
    return v;
}

// Reduces a list to its codes in their current order, so that one comparison checks which items
// are present and where they stand.
std::vector<int> Codigos(const TListaVerbasGrid &l) {
    std::vector<int> r;
    for (const auto &v : l)
        r.push_back(v->FCodVerba);
    return r;
}

// The classification and the auxiliary reference are parameters because together they decide
// whether Assign rewrites the "1/3" in the two descriptions. The other values are fixed, and the
// conversion test expects exactly these.
std::unique_ptr<TVerbaCalc> Calc(int codigo, const std::string &classificacao, Currency ref_aux) {
    auto dados = std::make_shared<TDadosVerba>();
    dados->CodVer = codigo;
    dados->ClaVer = classificacao;
    dados->DescVer = "Adicional 1/3 de férias";
    dados->DescRedVer = "1/3 férias";
    // Calculated items hold these kinds as plain numbers and the grid holds enumerators: type 2
    // arrives as vpdOutrosProventos, INSS 2 as viFerias, IR 3 as vi13_Salario and family allowance
    // base 1 as vsfIntegral.
    dados->TipoCodVer = 2;
    dados->INSSVer = 2;
    dados->FGTSVer = 1;
    dados->IRVer = 3;
    dados->BaseSFVer = 1;
    dados->RAISVer = true;
    dados->OrdemVer = 40;
    dados->FormValVer = "SALARIO/3";
    auto v = std::make_unique<TVerbaCalc>(codigo, dados);
    v->wRefAux = ref_aux;
    v->wRef = 30_brl;
    // Four decimals, so that a conversion to the grid's real that rounded to cents would give
    // 1234.57 and fail.
    v->wValor = 1234.5678_brl;
    v->wValorInt = 2000_brl;
    v->wIgFormVal = true;
    v->wDescFormVal = "SALARIO/3 = 1234,57";
    v->wOrVerba = TOrVerba::tovSind;
    // Bases are added as numbers but end up in the grid as a set of strings, which sorts as text:
    // "12" comes before "3".
    v->AddVerbaBase(12);
    v->AddVerbaBase(3);
    return v;
}

} // namespace

TEST(GridItems, AssignFromCalculatedItemConvertsAndKeepsOwnMarks) {
    auto calc = Calc(77, "3.002.0.0.001", 50_brl);
    TVerbaGrid g;
    // These marks are set before Assign so that overwriting them would show. The detail order,
    // FRRA and the non-resident flag belong to the grid item and have to survive the conversion.
    g.FOrdemDetalhe = 4;
    g.FRRA = 1;
    g.FEstrangeiroNaoResidente = true;
    g.FDetalheVerba = "antigo";
    g.Assign(*calc);
    EXPECT_EQ(g.FCodVerba, 77);
    EXPECT_DOUBLE_EQ(g.FValorVerba, 1234.5678);
    EXPECT_DOUBLE_EQ(g.FValorIntegralVerba, 2000);
    EXPECT_TRUE(g.FIgnValorVerba);
    EXPECT_FALSE(g.FIgnReferenciaVerba);
    EXPECT_EQ(g.FTipoCodVerba, TVerbaProvDesc::vpdOutrosProventos);
    EXPECT_EQ(g.FIncidINSS, TVerbaIncidencia::viFerias);
    EXPECT_EQ(g.FIncidIR, TVerbaIncidencia::vi13_Salario);
    EXPECT_EQ(g.FIncidSalFam, TVerbaBaseSF::vsfIntegral);
    EXPECT_TRUE(g.FBaseRais);
    EXPECT_EQ(g.FFormValor, "SALARIO/3");
    EXPECT_EQ(g.FDescFormVal, "SALARIO/3 = 1234,57");
    EXPECT_EQ(g.FOrVerba, TOrVerba::tovSind);
    EXPECT_EQ(g.FListaVerbaBase, (std::set<std::string>{"12", "3"}));
    EXPECT_EQ(g.FDetalheVerba, "");
    EXPECT_EQ(g.NivelDetalhe(), 1);
    EXPECT_EQ(g.FOrdemDetalhe, 4);
    EXPECT_EQ(g.FRRA, 1);
    EXPECT_TRUE(g.FEstrangeiroNaoResidente);
}

TEST(GridItems, PropertiesReadTheFieldOfTheirName) {
    // Distinct values in the look-alike fields, so that a property reading a neighbour shows.
    TVerbaGrid g;
    g.FCodVerba = 91005, g.FNaturezaRubrica = 9201;
    g.FReferenciaVerba = 1, g.FReferenciaAuxVerba = 2, g.FValorVerba = 3, g.FValorIntegralVerba = 4;
    // Three booleans cannot all differ, so the middle one is set apart from both its neighbours.
    g.FIgnRefAuxiliarVerba = true, g.FIgnReferenciaVerba = false, g.FIgnValorVerba = true;
    g.FDescVerba = "INSS", g.FDescReduzidaVerba = "INSS red.", g.FClassificacaoVerba = "9.010.0.0";
    g.FFormReferencia = "ref", g.FFormRefAux = "aux", g.FFormValor = "val";
    g.FIncidINSS = TVerbaIncidencia::viFolha_Normal, g.FIncidFGTS = TVerbaIncidencia::viFerias;
    g.FIncidIR = TVerbaIncidencia::vi13_Salario;
    g.FBaseRais = true, g.FBasePis = false;
    g.FOrdemVerba = 7, g.FOrdemDetalhe = 8, g.FReferenciaCalculo = 202501, g.FRRA = 1;
    g.FDetalheVerba = "detalhe", g.FOrVerba = TOrVerba::tovEmp;

    EXPECT_EQ(g.CodVerba(), 91005);
    EXPECT_EQ(g.NaturezaRubrica(), 9201);
    EXPECT_EQ(
        (std::vector<double>{g.ReferenciaVerba(), g.ReferenciaAuxVerba(), g.ValorVerba(), g.ValorIntegralVerba()}),
        (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ((std::vector<bool>{g.IgnRefAuxiliarVerba(), g.IgnReferenciaVerba(), g.IgnValorVerba()}),
              (std::vector<bool>{true, false, true}));
    EXPECT_EQ((std::vector<std::string>{g.DescricaoVerba(), g.DescReduzidaVerba(), g.ClassificacaoVerba(),
                                        g.FormReferencia(), g.FormRefAuxiliar(), g.FormValor(), g.DetalheVerba()}),
              (std::vector<std::string>{"INSS", "INSS red.", "9.010.0.0", "ref", "aux", "val", "detalhe"}));
    EXPECT_EQ((std::vector<TVerbaIncidencia>{g.IncidINSS(), g.IncidFGTS(), g.IncidIR()}),
              (std::vector<TVerbaIncidencia>{TVerbaIncidencia::viFolha_Normal, TVerbaIncidencia::viFerias,
                                             TVerbaIncidencia::vi13_Salario}));
    EXPECT_TRUE(g.BaseRais());
    EXPECT_FALSE(g.BasePis());
    EXPECT_EQ((std::vector<int>{g.OrdemVerba(), g.OrdemDetalhe(), g.ReferenciaCalculo(), g.RRA()}),
              (std::vector<int>{7, 8, 202501, 1}));
    EXPECT_EQ(g.OrigemVerba(), TOrVerba::tovEmp);
}

// The replacement needs both a classification that qualifies (here under 3.002, 0.130.0 or 3.008)
// and a percentage other than 33.33. The percentage is cut to two decimals for that test, not
// rounded: 33.3399 becomes 33.33 and keeps "1/3", while rounding would give 33.34 and replace it.
TEST(GridItems, OneThirdDescriptionShowsTheAgreedPercentage) {
    struct Caso {
        const char *classificacao;
        Currency ref_aux;
        const char *desc, *desc_red;
    } casos[] = {
        {"3.002.0.0.001", 50_brl, "Adicional 50,00% de férias", "50,00% férias"},
        {"0.130.0.0.002", 40_brl, "Adicional 40,00% de férias", "40,00% férias"},
        {"3.008", 1234.5_brl, "Adicional 1.234,50% de férias", "1.234,50% férias"},
        {"3.002.0.0.001", 33.333_brl, "Adicional 1/3 de férias", "1/3 férias"}, // 33.33 when cut
        {"3.002.0.0.001", 33.3399_brl, "Adicional 1/3 de férias", "1/3 férias"},
        {"3.001.0.0.001", 50_brl, "Adicional 1/3 de férias", "1/3 férias"},
        {"0.130.1", 50_brl, "Adicional 1/3 de férias", "1/3 férias"},
    };
    for (const auto &c : casos) {
        TVerbaGrid g;
        // The temporary returned by Calc lives until the end of this statement, long enough for
        // Assign to read it.
        g.Assign(*Calc(1, c.classificacao, c.ref_aux));
        EXPECT_EQ(g.FDescVerba, c.desc) << c.classificacao << " " << c.ref_aux;
        EXPECT_EQ(g.FDescReduzidaVerba, c.desc_red) << c.classificacao;
    }
}

TEST(GridItems, ClassificationTests) {
    TVerbaGrid g;
    g.FClassificacaoVerba = "0.030.0.0.001";
    EXPECT_EQ(g.ClaVerNivel(1), "0");
    EXPECT_EQ(g.ClaVerNivel(2), "0.030");
    EXPECT_EQ(g.ClaVerNivel(3), "0.030.0");
    EXPECT_EQ(g.ClaVerNivel(4), "0.030.0.0");
    // The classification has five levels, so asking for nine gives the whole text, and so does
    // asking for level zero.
    EXPECT_EQ(g.ClaVerNivel(9), "0.030.0.0.001");
    EXPECT_EQ(g.ClaVerNivel(0), "0.030.0.0.001");
    EXPECT_TRUE(g.ClaVer(""));
    EXPECT_TRUE(g.IsVerbaPensao());
    EXPECT_FALSE(g.IsVerbaINSS());
    g.FClassificacaoVerba = "9.010.0.0";
    EXPECT_TRUE(g.IsVerbaINSS());
    EXPECT_FALSE(g.IsVerbaPensao());
    g.FClassificacaoVerba = "8.035.0.0.001";
    // The situation group follows from the classification, and the two groups with similar names
    // must not be confused: 8.035 belongs to gpsAciTrab15 and not to gpsAciTrab.
    EXPECT_TRUE(g.IsVerbaDoGrupoDeSituacao(TGruPSit::gpsAciTrab15));
    EXPECT_FALSE(g.IsVerbaDoGrupoDeSituacao(TGruPSit::gpsAciTrab));
    EXPECT_FALSE(g.IsVerbaDoGrupoDeSituacao(TGruPSit::gpsLicenRemun));
    // A formula made of blanks counts as no formula, while blanks around real text do not matter.
    g.FFormValor = "   ";
    g.FFormReferencia = " X ";
    EXPECT_FALSE(g.PossuiFormulaValor());
    EXPECT_TRUE(g.PossuiFormulaReferencia());
    EXPECT_FALSE(g.PossuiFormulaRefAuxiliar());
}

TEST(GridItems, KindOfItem) {
    TVerbaGrid g;
    g.FTipoCodVerba = TVerbaProvDesc::vpdOutrosProventos;
    // Provento() is narrower than it sounds: an item of type vpdOutrosProventos is neither
    // Provento nor Desconto.
    EXPECT_FALSE(g.Provento());
    EXPECT_FALSE(g.Desconto());
    g.FTipoCodVerba = TVerbaProvDesc::vpdDesconto;
    EXPECT_TRUE(g.Desconto());
    g.FNivelDetalhe = 3;
    EXPECT_EQ(g.GetNivelDet(), 3);
    // A level below 1 is read as 1, so -2 gives 1, while the 3 above came back unchanged.
    g.FNivelDetalhe = -2;
    EXPECT_EQ(g.GetNivelDet(), 1);
}

// An item with an ignore flag set is frozen and outlives Clear, whichever of the two flags used
// here it has. What remains is a copy with part of its state reset: detail order 5 becomes 0, the
// non-resident flag is lost and level 0 becomes 1.
TEST(GridItems, ClearKeepsFrozenEntriesAsCopies) {
    TListaVerbasGrid l;
    Item(l, 1);
    TVerbaGrid *congelada = Item(l, 2);
    congelada->FIgnReferenciaVerba = true;
    congelada->FOrdemDetalhe = 5;
    congelada->FEstrangeiroNaoResidente = true;
    congelada->FNivelDetalhe = 0;
    Item(l, 3)->FIgnValorVerba = true;
    l.Clear();
    ASSERT_EQ(Codigos(l), (std::vector<int>{2, 3}));
    // Survivors are read through Get and not through congelada, which need not point to a live
    // item after Clear.
    EXPECT_EQ(l.Get(0)->FOrdemDetalhe, 0);
    EXPECT_FALSE(l.Get(0)->FEstrangeiroNaoResidente);
    EXPECT_EQ(l.Get(0)->FNivelDetalhe, 1);
    EXPECT_TRUE(l.Get(0)->FIgnReferenciaVerba);
    // ClearGeral removes the frozen entries as well.
    l.ClearGeral();
    EXPECT_EQ(l.Count(), 0);
}

TEST(GridItems, AssignListsKeepsOwnFrozenEntries) {
    TListaVerbasGrid destino, origem;
    Item(destino, 1);
    Item(destino, 2)->FIgnValorVerba = true;
    Item(origem, 7);
    Item(origem, 8);
    // Item 1 is dropped, frozen item 2 stays in front, and the items of the source follow in their
    // order.
    destino.Assign(origem);
    EXPECT_EQ(Codigos(destino), (std::vector<int>{2, 7, 8}));
    // Different addresses prove that the items were copied, so neither list depends on the
    // lifetime of the other.
    EXPECT_NE(destino.Get(1), origem.Get(0));

    TVerbasCalc calc(nullptr, nullptr);
    // release() ends the unique_ptr's ownership and nothing here frees the item later, so the
    // calculated list is relied on to own it.
    calc.Add(Calc(30, "1.001", 0_brl).release());
    calc.Add(Calc(31, "1.002", 0_brl).release());
    destino.Assign(calc); // frozen entries are not kept here
    EXPECT_EQ(Codigos(destino), (std::vector<int>{30, 31}));
}

TEST(GridItems, IndexedAccessAndSearch) {
    TListaVerbasGrid l;
    Item(l, 10)->FReferenciaCalculo = 202401;
    Item(l, 10)->FReferenciaCalculo = 202402;
    Item(l, 11);
    // The two indexes just outside the valid range 0 to 2 of a list of three.
    for (int i : {-1, 3}) {
        try {
            l.Get(i);
            FAIL() << i;
        } catch (const EInternalError &e) {
            EXPECT_STREQ(e.what(), "Out of range: Get (TListaVerbasGrid)");
        }
    }
    try {
        // An index equal to the count is refused: Put replaces an existing position and does not
        // append.
        l.Put(3, std::make_unique<TVerbaGrid>());
        FAIL();
    } catch (const EInternalError &e) {
        EXPECT_STREQ(e.what(), "Out of range: Put (TListaVerbasGrid)");
    }
    EXPECT_EQ(l.GetVerba(99), nullptr);
    // With a repeated code GetVerba returns the first match, while GetVerbaComp also compares the
    // reference month and so reaches the second.
    EXPECT_EQ(l.GetVerba(10), l.Get(0));
    EXPECT_EQ(l.GetVerbaComp(10, 202402), l.Get(1));
    EXPECT_EQ(l.GetVerbaComp(10, 202403), nullptr);
    TVerbaGrid procura;
    // A separate object carrying just the code, so the match cannot rest on the address of the
    // item.
    procura.FCodVerba = 11;
    EXPECT_EQ(l.GetIndexVerba(procura), 2);
    // Delete hands the removed item to the caller, who then owns it. Once code 11 is gone, the
    // same search returns null.
    auto retirada = l.Delete(procura);
    ASSERT_NE(retirada, nullptr);
    EXPECT_EQ(retirada->FCodVerba, 11);
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Delete(procura), nullptr);
}

TEST(GridItems, Orders) {
    TListaVerbasGrid l;
    Item(l, 5, TVerbaProvDesc::vpdOutrosDescontos, 1);
    Item(l, 4, TVerbaProvDesc::vpdDesconto, 9);
    Item(l, 3, TVerbaProvDesc::vpdOutrosProventos, 1);
    Item(l, 2, TVerbaProvDesc::vpdProvento, 9);
    Item(l, 1, TVerbaProvDesc::vpdProvento, 9);
    // Type outranks order number: items 5 and 3 have order 1 yet do not pass those with 9. Items 1
    // and 2 tie on both and come out by code.
    l.Ordena();
    EXPECT_EQ(Codigos(l), (std::vector<int>{1, 2, 3, 4, 5}));

    // Positions refer to the order left by the previous sort, here and in the steps below, so
    // moving or removing one sort changes which items get the values.
    l.Get(0)->FDescVerba = "b";
    l.Get(1)->FDescVerba = "a";
    l.Get(2)->FDescVerba = "B";
    l.Get(3)->FDescVerba = "á";
    l.Get(4)->FDescVerba = "a";
    l.OrdenaDescVerba(); // ordinal: "B" < "a" < "b" < "á"
    EXPECT_EQ(Codigos(l), (std::vector<int>{3, 2, 5, 1, 4}));

    l.Get(0)->FOrVerba = TOrVerba::tovCol;
    // Position 0 held item 3, whose origin now places it last. The others come out as 1, 2, 4, 5
    // and not in the 2, 5, 1, 4 they had before.
    l.OrdenaOrigemVerba();
    EXPECT_EQ(Codigos(l), (std::vector<int>{1, 2, 4, 5, 3}));

    l.Get(0)->FReferenciaCalculo = 202403;
    l.Get(4)->FReferenciaCalculo = 202401;
    // Items without a month come first, then item 3 with 202401 and item 1 with 202403.
    l.OrdenaDetalheCompetencia();
    EXPECT_EQ(Codigos(l), (std::vector<int>{2, 4, 5, 3, 1}));

    l.OrdenaVerba();
    EXPECT_EQ(Codigos(l), (std::vector<int>{1, 2, 3, 4, 5}));

    TListaVerbasGrid d;
    Item(d, 1)->FOrdemDetalhe = 2;
    Item(d, 1)->FOrdemDetalhe = 1;
    d.OrdenaDetalhe();
    EXPECT_EQ(d.Get(0)->FOrdemDetalhe, 1);
}

TEST(GridItems, SaveToFileWritesTheTextTable) {
    TListaVerbasGrid l;
    TVerbaGrid *a = Item(l, 1);
    a->FDescVerba = "Salário base";
    a->FReferenciaVerba = 30;
    a->FValorVerba = a->FValorIntegralVerba = 3500.5;
    a->FOrVerba = TOrVerba::tovCol;
    TVerbaGrid *b = Item(l, 905, TVerbaProvDesc::vpdDesconto);
    b->FDescVerba = "INSS";
    b->FReferenciaVerba = 9;
    b->FValorVerba = 1234567.891;
    b->FIgnValorVerba = true;
    TVerbaGrid *c = Item(l, 12, TVerbaProvDesc::vpdOutrosProventos);
    // Cut to 70 characters, not bytes: the accented letters take more than one byte in UTF-8 but
    // fill one position each, so the text ends at "desc".
    c->FDescVerba = "Descrição muito longa que passa das setenta posições da coluna de descrição";
    c->FReferenciaAuxVerba = 12.5;
    c->FValorVerba = -5;
    c->FOrVerba = TOrVerba::tovPSit;
    c->FIgnRefAuxiliarVerba = true;

    // Rows follow the list's own order (1, 905, 12), with no sorting. The item's type decides
    // whether its amount goes under earnings or deductions, leaving the other column blank, and a
    // negative earning such as -5,00 stays under earnings.
    const std::string esperado =
        "Código Descrição                                                             "
        " Referência auxiliar         Referência          Proventos          Descontos     Valor Integral"
        " Origem verba                                      "
        " Ref.aux.congelada    Referência congelada Valor congelado     \n"
        "000001 Salário base                                                          "
        "                0,00              30,00           3.500,50                              3.500,50"
        " Colaborador                                       "
        " FALSE                FALSE                FALSE               \n"
        "000905 INSS                                                                  "
        "                0,00               9,00                          1.234.567,89               0,00"
        " Nenhuma                                           "
        " FALSE                FALSE                TRUE                \n"
        "000012 Descrição muito longa que passa das setenta posições da coluna de desc"
        "               12,50               0,00              -5,00                                  0,00"
        " Situação                                          "
        " TRUE                 FALSE                FALSE               \n";
    std::string arquivo = test::TestDatabase::ScratchPath("verbas_grid.txt");
    l.SaveToFile(arquivo);
    // Binary mode keeps line ends untranslated, so the comparison covers the exact bytes written.
    std::ifstream f(arquivo, std::ios::binary);
    std::stringstream lido;
    lido << f.rdbuf();
    EXPECT_EQ(lido.str(), esperado);
}

TEST(GridItems, AmountMaskOfTheDumps) {
    struct Caso {
        double real;
        Currency dinheiro;
        // The width is a minimum, filled with blanks on the left: -1.234,50 has nine characters
        // and gets one blank in a width of 10, while width 0 cuts nothing.
        int largura, decimais;
        const char *esperado;
    } casos[] = {
        {0, 0_brl, 6, 2, "  0,00"},
        {1234567.891, 1234567.891_brl, 0, 2, "1.234.567,89"},
        {-1234.5, -1234.5_brl, 10, 2, " -1.234,50"},
        {0.005, 0.005_brl, 0, 2, "0,01"}, // half away from zero
        {-0.005, -0.005_brl, 0, 2, "-0,01"},
        {-0.004, -0.004_brl, 0, 2, "0,00"},      // rounds to zero: no sign
        {999.995, 999.995_brl, 0, 2, "1.000,00"}, // the carry opens a new group
        {12.5, 12.5_brl, 0, 0, "13"},
        {1.5, 1.5_brl, 0, 6, "1,500000"}, // more decimals than money keeps
    };
    for (const auto &c : casos) {
        // The overloads for reals and for money must give the same text for each case.
        EXPECT_EQ(TString_JOV::GetMascara(c.real, c.largura, c.decimais), c.esperado) << c.real;
        EXPECT_EQ(TString_JOV::GetMascara(c.dinheiro, c.largura, c.decimais), c.esperado) << c.dinheiro;
    }
    // Money is formatted from its exact amount: through a real of 15 digits 0.3449 would show 0,35.
    EXPECT_EQ(TString_JOV::GetMascara(123456789012.3449_brl, 0, 2), "123.456.789.012,34");
    // A real far beyond money keeps every digit (301 of them, in 101 groups).
    EXPECT_EQ(TString_JOV::GetMascara(1e20, 0, 2), "100.000.000.000.000.000.000,00");
    std::string enorme = TString_JOV::GetMascara(-1e300, 0, 0);
    // One sign, 301 digits and the 100 dots between 101 groups. As 301 is 100 x 3 + 1, the first
    // group has a single digit. The full text is not compared because 1e300 has no exact binary
    // form and its lower digits are not zeros.
    EXPECT_EQ(enorme.size(), 1u + 301u + 100u);
    EXPECT_EQ(enorme.substr(0, 6), "-1.000");
}
