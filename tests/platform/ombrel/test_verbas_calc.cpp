// The pay items under calculation: amounts, register attributes, list operations and hour arithmetic.
#include "platform/Exceptions.h"
#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <functional>

namespace folha {
namespace {

using test::Brl;

// Exercises pay items and their list in memory, with no data set or connection passed in. The
// helper here builds the shared register record, with classification, kind and reference type,
// while the tests set the amounts on each item by hand. Single items show hour conversion,
// classification matching, signs, sums and proportional shares; lists show how items are added,
// found by code, copied, merged and deleted. Amounts are written as text and compared exactly, so
// rounding to four decimals is part of what is checked.
std::shared_ptr<const TDadosVerba> Dados(const std::string &classificacao, int tipo, int tipo_ref = 0) {
    auto d = std::make_shared<TDadosVerba>();
    d->ClaVer = classificacao;
    d->TipoCodVer = tipo;
    d->TipoRefVer = tipo_ref;
    d->FormValVer = "salmes";
    return d;
}

// The digits after the point are minutes in one form and a fraction in the other: 8.30 is 8 hours
// 30 minutes, and 30 / 60 makes it 8.5. The sign carries through, so -2.45 becomes -2.75.
TEST(HorasToValor, ConvertsHoursAndMinutesBothWays) {
    struct Caso {
        const char *horas, *valor;
    } casos[] = {{"8.30", "8.5"},   {"8.00", "8"},      {"0.15", "0.25"}, {"8.20", "8.3333"},
                 {"1.59", "1.9833"}, {"220.00", "220"}, {"-2.45", "-2.75"}, {"0.01", "0.0167"}};
    for (const auto &c : casos) {
        EXPECT_EQ(HorasToValor(Brl(c.horas)), Brl(c.valor)) << c.horas;
        // The way back rounds to whole minutes, which absorbs the four-decimal loss: 1.59 gives
        // 1.9833, and 0.9833 * 60 = 58.998 returns to 59.
        EXPECT_EQ(ValorToHoras(Brl(c.valor)), Brl(c.horas)) << c.valor;
    }
    // Without conversion the amount passes unchanged.
    EXPECT_EQ(HorasToValor(Brl("8.30"), false), Brl("8.30"));
    EXPECT_EQ(ValorToHoras(Brl("8.5"), false), Brl("8.5"));
    // 59.9 minutes round up to the next hour.
    EXPECT_EQ(ValorToHoras(Brl("1.9999")), Brl("2.00"));
    EXPECT_DOUBLE_EQ(HorasToValor(8.30), 8.5);
}

TEST(ClaVerNivel, CutsTheClassificationAtALevel) {
    TVerbaCalc v(1, Dados("0.002.0.0.001", 0));
    // Levels are counted from 1 and cut at the dots; level 0 gives the whole classification.
    EXPECT_EQ(v.ClaVerNivel(1), "0");
    EXPECT_EQ(v.ClaVerNivel(2), "0.002");
    EXPECT_EQ(v.ClaVerNivel(3), "0.002.0");
    EXPECT_EQ(v.ClaVerNivel(4), "0.002.0.0");
    EXPECT_EQ(v.ClaVerNivel(5), "0.002.0.0.001");
    EXPECT_EQ(v.ClaVerNivel(0), "0.002.0.0.001");
    EXPECT_TRUE(v.ClaVer("0.002"));
    EXPECT_TRUE(v.ClaVer(""));
    EXPECT_FALSE(v.ClaVer("0.0021"));
}

TEST(ComparaClassificacoes, MatchesLevelByLevelUnlikeThePlainPrefix) {
    struct Caso {
        const char *classificacao, *classe;
        bool cai;
    } casos[] = {
        {"1.010.0.0", "1", true},       {"10.001.0.0", "1", false},     {"0.007.0.1", "0.007", true},
        {"0.007.0.1", "0.007.0.1", true}, {"0.007.0.1", "0.007.0.10", false}, {"0.0071.0.0", "0.007", false},
        {"9.010.1.A", "9.010.1", true}, {"9.010", "9.010.1", false},    {"0.002.0.0.001", "0.002.0.0", true},
        {"0.601.0.0", "0.60", false},   {"0.601.0.0", "", false},       {"", "", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ComparaClassificacoes(c.classificacao, c.classe), c.cai) << c.classificacao << " / " << c.classe;
    // The item's own test stays a plain text prefix.
    EXPECT_TRUE(TVerbaCalc(1, Dados("10.001.0.0", 0)).ClaVer("1"));
}

TEST(TVerbaCalc, SignedValueFollowsTheKind) {
    for (int tipo : {0, 1, 2, 3}) {
        TVerbaCalc v(1, Dados("0.001", tipo));
        v.wValor = Brl("100");
        v.wValorInt = Brl("150");
        // Kinds 1 and 3 are deductions: the stored amount stays positive and the sign is applied
        // when it is read for a sum.
        const bool desconto = tipo == 1 || tipo == 3;
        EXPECT_EQ(v.GetSomaValor(), desconto ? Brl("-100") : Brl("100")) << tipo;
        EXPECT_EQ(v.GetSomaValorInt(), desconto ? Brl("-150") : Brl("150")) << tipo;
    }
}

TEST(TVerbaCalc, AlimonyClassifications) {
    for (const char *cla : {"0.030.0.0", "5.001.8", "3.001.8.1", "2.001.1", "6.001.8"})
        EXPECT_TRUE(TVerbaCalc(1, Dados(cla, 1)).IsVerbaPensao()) << cla;
    for (const char *cla : {"0.030.1.0", "9.010.0.0", ""})
        EXPECT_FALSE(TVerbaCalc(1, Dados(cla, 1)).IsVerbaPensao()) << cla;
}

TEST(TVerbaCalc, StartsWithTheRegisterFormulasAndAnEmptyRegisterWithoutOne) {
    TVerbaCalc v(7, Dados("0.001", 0));
    EXPECT_EQ(v.wFormVal(), "salmes");
    // The item works on its own copy of the formula; the register record is shared and const, so
    // it keeps salmes.
    v.SetwFormVal("salmes * 2");
    EXPECT_EQ(v.wFormVal(), "salmes * 2");
    EXPECT_EQ(v.GetFormValVer(), "salmes");
    EXPECT_EQ(v.wPropAno, Currency()); // no source set its months yet
    // A null register is allowed: the item then answers with empty texts and zeros.
    TVerbaCalc sem(8, nullptr);
    EXPECT_EQ(sem.ClaVerNivel(0), "");
    EXPECT_EQ(sem.GetTipoCodVer(), 0);
}

TEST(TVerbaCalc, SumAndSubAddHourReferencesAsHours) {
    // The last argument marks the reference as hours, which the flag passed to Sum and Sub then
    // takes into account.
    TVerbaCalc a(7, Dados("0.010", 0, 1)), b(7, Dados("0.010", 0, 1));
    a.wRef = Brl("1.40");
    a.wValor = Brl("10");
    b.wRef = Brl("2.30");
    b.wValor = Brl("5.5");
    TVerbaCalc horas = a;
    horas.Sum(b, true);
    // 1:40 plus 2:30 is 4:10. The same amounts added as plain decimals give 3.70, as the case
    // without conversion shows.
    EXPECT_EQ(horas.wRef, Brl("4.10"));
    EXPECT_EQ(horas.wValor, Brl("15.5"));
    horas.Sub(b, true);
    EXPECT_EQ(horas.wRef, Brl("1.40"));
    TVerbaCalc decimal = a;
    decimal.Sum(b, false);
    EXPECT_EQ(decimal.wRef, Brl("3.70"));
    TVerbaCalc so_valor = a;
    // The last flag leaves the reference out, so it stays 1.40 while the value grows to 15.5.
    so_valor.Sum(b, true, true, false);
    EXPECT_EQ(so_valor.wRef, Brl("1.40"));
    EXPECT_EQ(so_valor.wValor, Brl("15.5"));
}

TEST(TVerbaCalc, ProporcScalesPartsButNotTheIntegralValue) {
    TVerbaCalc v(1, Dados("0.001", 0, 1));
    v.wRef = Brl("8.30");
    v.wRefAux = Brl("30");
    v.wValor = Brl("1000");
    v.wValorInt = Brl("1000");
    // The total comes first and the part second, so this keeps 10 of 30: 1000 * 10 / 30 =
    // 333.3333. The auxiliary reference is scaled as a plain number, the main one as hours.
    v.Proporc(Brl("30"), Brl("10"), true);
    EXPECT_EQ(v.wValor, Brl("333.3333"));
    EXPECT_EQ(v.wRefAux, Brl("10"));
    EXPECT_EQ(v.wRef, Brl("2.50")); // 8.5 h / 3 = 2.8333 h = 2:50
    EXPECT_EQ(v.wValorInt, Brl("1000"));
    // A total of zero sets the value to 0 instead of dividing by it.
    v.ProporcVal(Brl("0"), Brl("5")); // no total: nothing to share
    EXPECT_EQ(v.wValor, Brl("0"));

    // A share that ends on half a ten-thousandth rounds away from zero, like every money product.
    struct Caso {
        // 0.0005 * 1 / 2 = 0.00025 becomes 0.0003, and -0.00005 becomes -0.0001, so halves move
        // away from zero on both sides.
        const char *valor, *parte, *total, *esperado;
    } casos[] = {{"0.0001", "1", "2", "0.0001"}, {"-0.0001", "1", "2", "-0.0001"}, {"0.0005", "1", "2", "0.0003"},
                 {"100", "1", "3", "33.3333"},   {"200", "1", "3", "66.6667"}};
    for (const auto &c : casos) {
        TVerbaCalc p(1, Dados("0.001", 0));
        p.wValor = Brl(c.valor);
        p.ProporcVal(Brl(c.total), Brl(c.parte));
        EXPECT_EQ(p.wValor, Brl(c.esperado)) << c.valor << " * " << c.parte << " / " << c.total;
    }
}

// A share that does not fit an amount raises, naming the three amounts, instead of wrapping around to
// some other amount; the item keeps its value.
TEST(TVerbaCalc, ProporcThatOverflowsRaises) {
    struct Caso {
        const char *valor, *parte, *total, *texto;
    } casos[] = {
        {"900000000000000", "2", "1",
         "Estouro de valor monetário em proporção (900000000000000.0000 × 2.0000 ÷ 1.0000)"},
        {"-500000000000000", "3", "0.5",
         "Estouro de valor monetário em proporção (-500000000000000.0000 × 3.0000 ÷ 0.5000)"},
    };
    for (const auto &c : casos) {
        TVerbaCalc v(1, Dados("0.001", 0));
        v.wValor = Brl(c.valor);
        try {
            v.ProporcVal(Brl(c.total), Brl(c.parte));
            ADD_FAILURE() << c.texto;
        } catch (const EConvertError &e) {
            EXPECT_EQ(std::string(e.what()), c.texto);
        }
        // The share has to be computed in full before it is assigned, or the raise would leave the
        // item half changed.
        EXPECT_EQ(v.wValor, Brl(c.valor));
    }
    // Within the range a large share is exact.
    TVerbaCalc v(1, Dados("0.001", 0));
    v.wValor = Brl("900000000000000");
    // The product alone, 900000000000000 * 2, is as large as the result that raised above. It
    // passes here because the range applies to the quotient, so the intermediate needs more room
    // than an amount has.
    v.ProporcVal(Brl("3"), Brl("2"));
    EXPECT_EQ(v.wValor, Brl("600000000000000"));
}

TEST(TVerbasCalc, ListOperations) {
    TVerbasCalc lista(nullptr, nullptr);
    // The amounts go in the order reference, value, integral reference, integral value, auxiliary
    // reference.
    TVerbaCalc *a =
        lista.AddVerba(10, Brl("30"), Brl("1500"), Brl("30"), Brl("1500"), Brl("0"), TOrVerba::tovEmp, "empresa");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->wRef, Brl("30"));
    EXPECT_EQ(a->wValor, Brl("1500"));
    EXPECT_EQ(a->wValorInt, Brl("1500"));
    EXPECT_EQ(a->wOrVerba, TOrVerba::tovEmp);
    EXPECT_EQ(a->wDescCompOrigemVerba, "empresa");
    lista.AddVerba(20, {}, {}, {}, {}, Brl("6"), TOrVerba::tovCol, "");
    EXPECT_EQ(lista.GetVerba(20)->wRefAux, Brl("6"));
    // The copy is appended, so the codes now stand as 10, 20, 10 and a search for 10 still finds
    // the original.
    TVerbaCalc *copia = lista.AddCopyVerba(*a);
    EXPECT_NE(copia, a);
    EXPECT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.IndexOf(20), 1);
    EXPECT_EQ(lista.IndexOf(99), -1);
    EXPECT_EQ(lista.GetVerba(99), nullptr);
    EXPECT_TRUE(lista.DeleteVerba(10)); // the first of the code
    EXPECT_EQ(lista.GetItem(0)->wVerba, 20);
    // With the first 10 gone, the search falls through to the copy.
    EXPECT_EQ(lista.GetVerba(10), copia);
    EXPECT_FALSE(lista.DeleteVerba(99));
    lista.Delete(0);
    EXPECT_EQ(lista.Count(), 1);
    // Returns the index of the new item. The test keeps no pointer to it, so the list is the one
    // that has to free it.
    EXPECT_EQ(lista.AddObj(new TVerbaCalc(30, nullptr)), 1);

    TVerbasCalc outra(nullptr, nullptr);
    outra.Assign(lista);
    EXPECT_EQ(outra.Count(), 2);
    // Assign makes new items, so clearing or changing one list does not touch the other.
    EXPECT_NE(outra.GetItem(0), lista.GetItem(0));
    outra.Sum(lista, false);
    EXPECT_EQ(outra.Count(), 2);
    // Sum merges by code: 1500 + 1500 = 3000 on the existing item, and the count stays at 2.
    EXPECT_EQ(outra.GetVerba(10)->wValor, Brl("3000"));
    EXPECT_EQ(outra.GetVerbasToFile()->size(), 2u);
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
}

// A code already listed gets a second item with the amounts given: they are not dropped, and the
// first item stays as it was (GetVerba still finds it).
TEST(TVerbasCalc, AddVerbaOfAListedCodeAddsTheNewItem) {
    TVerbasCalc lista(nullptr, nullptr);
    TVerbaCalc *a =
        lista.AddVerba(10, Brl("30"), Brl("1500"), Brl("30"), Brl("1500"), Brl("0"), TOrVerba::tovEmp, "empresa");
    TVerbaCalc *b =
        lista.AddVerba(10, Brl("1"), Brl("2"), Brl("3"), Brl("4"), Brl("5"), TOrVerba::tovCol, "colaborador");
    ASSERT_NE(b, a);
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.GetItem(1), b);
    EXPECT_EQ(b->wVerba, 10);
    EXPECT_EQ(b->wRef, Brl("1"));
    EXPECT_EQ(b->wValor, Brl("2"));
    EXPECT_EQ(b->wRefInt, Brl("3"));
    EXPECT_EQ(b->wValorInt, Brl("4"));
    EXPECT_EQ(b->wRefAux, Brl("5"));
    EXPECT_EQ(b->wOrVerba, TOrVerba::tovCol);
    EXPECT_EQ(b->wDescCompOrigemVerba, "colaborador");
    EXPECT_EQ(a->wValor, Brl("1500"));
    EXPECT_EQ(lista.GetVerba(10), a);
    // The total goes over the items and not over distinct codes: 1500 + 2.
    EXPECT_EQ(lista.SomaValores(), Brl("1502"));
}

TEST(TVerbasCalc, IndexedAccessOutsideTheListRaises) {
    TVerbasCalc lista(nullptr, nullptr);
    lista.AddVerba(1, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "");
    struct Caso {
        // The call is stored and run inside the try block, so each case raises where its message
        // can be compared.
        std::function<void()> acesso;
        const char *texto;
    } casos[] = {{[&] { lista.GetItem(1); }, "Out of range: GetItem (TVerbasCalc)"},
                 {[&] { lista.GetItem(-1); }, "Out of range: GetItem (TVerbasCalc)"},
                 {[&] { lista.Delete(5); }, "Out of range: Delete (TVerbasCalc)"}};
    for (const auto &c : casos) {
        try {
            c.acesso();
            ADD_FAILURE() << c.texto;
        } catch (const Exception &e) {
            EXPECT_STREQ(e.what(), c.texto);
        }
    }
    // The refused Delete must leave the list as it was.
    EXPECT_EQ(lista.Count(), 1);
}

} // namespace
} // namespace folha
