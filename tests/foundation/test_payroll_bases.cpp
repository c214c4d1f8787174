// Payroll bases and the support classes: sums of the statutory bases, worker-credit instalments
// and their dump, instalment information, allocation history, table descriptions, detail lists.
#include "foundation/uClasses_Folha.h"
#include "foundation/uUtil_Folha.h"

#include "platform/Exceptions.h"
#include "support/TestDatabase.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace folha;
using namespace folha::currency_literals;

namespace {

using test::Erro;

// Reads in binary mode, so line endings reach the comparison exactly as the dump wrote them. A
// file that cannot be opened gives an empty string here, and the comparison then fails on content
// rather than on a missing file.
std::string Le(const std::string &arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

TEST(PayrollBases, SumsOfINSS) {
    TBasesFolha b;
    b.FBaseINSSN = b.FBaseINSS13 = b.FBaseINSSFeFol = 1_brl;
    b.FValorINSSN = b.FValorINSS13 = b.FValorINSSFeFol = 1_brl;
    // The bases all hold 1,00, so each sum shows how many of them enter it: two with the flag
    // false, three with it true. The contributions have no such flag and add up to three.
    EXPECT_EQ(b.SumBasesINSS(false), 2_brl);
    EXPECT_EQ(b.SumBasesINSS(true), 3_brl);
    EXPECT_EQ(b.SumValoresINSS(), 3_brl);
    b.ZeraBasesFolha();
    EXPECT_EQ(b.SumValoresINSS(), Currency());
}

TEST(PayrollBases, IROfOtherIncomesEntersTheBaseOnly) {
    TBasesFolha b;
    b.FBaseIROut = b.FValorIROut = 100_brl;
    EXPECT_EQ(b.SumBasesIR(), 100_brl);
    EXPECT_EQ(b.SumValoresIR(), Currency());
    // Four equal amounts make a left-out field visible: 4 × 2,00 = 8,00 for the bases and 4 × 0,16
    // = 0,64 for the deposits.
    b.FBaseFGTSN = b.FBaseFGTSFer = b.FBaseFGTS13 = b.FBaseFGTSFeFol = 2_brl;
    b.FValorFGTSN = b.FValorFGTSFer = b.FValorFGTS13 = b.FValorFGTSFeFol = 0.16_brl;
    EXPECT_EQ(b.SumBasesFGTS(), 8_brl);
    EXPECT_EQ(b.SumValoresFGTS(), 0.64_brl);
}

TEST(PayrollBases, WorkerCreditInstalments) {
    EXPECT_EQ(TListaContratoParcelaCT::GetChaveBusca(12, 3), "CT_000012_000003");
    TListaContratoParcelaCT l;
    TContratoParcelaCT *p = l.GetContratoPacela(12, 3);
    // Asking again for a known pair returns the same object, which is why p can still be used
    // below to read the result of AtribuiAcumulado.
    EXPECT_EQ(l.GetContratoPacela(12, 3), p);
    EXPECT_EQ(p->FCodParc, 12);
    EXPECT_EQ(p->FParcelaPI, 3);
    EXPECT_EQ(p->FReferencia, 0);
    p->FValorParc = 250_brl;
    l.GetContratoPacela(12, 4)->FValorParc = 250_brl;
    l.GetContratoPacelaAcumula(12, 3)->FValorParc = 300_brl;
    l.GetContratoPacelaAcumula(12, 4)->FValorParc = 100_brl;
    l.GetContratoPacelaAcumula(9, 1)->FValorParc = 50_brl;
    // Each accumulated amount is taken off the instalment with the same key and the result stops
    // at zero: 250 − 300 gives 0 for 12/3, and the 50 left over is not passed on to 12/4, which
    // ends at 250 − 100 = 150. The pair 9/1 had no instalment of its own and ends up in FLista
    // with a zero amount, which makes the count three.
    l.AtribuiAcumulado();
    EXPECT_EQ(p->FValorParc, Currency());
    EXPECT_EQ(l.GetContratoPacela(12, 4)->FValorParc, 150_brl);
    EXPECT_EQ(l.FLista.Count(), 3);
    // The zero padding of the key makes text order agree with numeric order, so contract 9 comes
    // before 12. Unpadded, "12" would sort ahead of "9".
    EXPECT_EQ(l.FLista.Key(0), "CT_000009_000001");
    EXPECT_EQ(l.FLista.At(0)->FValorParc, Currency());

    // The accumulated amount meets the instalment of its key, whatever codes Assign left in it.
    TListaContratoParcelaCT k;
    k.GetContratoPacela(12, 3)->FValorParc = 250_brl;
    TContratoParcelaCT outro;
    outro.FCodParc = outro.FParcelaPI = 5;
    outro.FValorParc = 100_brl;
    // Assign copies from its argument here, codes included, so this item carries 5 and 5 while it
    // is still stored under the key of 12/3. A match made through the item's own codes would leave
    // the 250 whole and could add an entry for 5/5; both are checked below.
    k.GetContratoPacelaAcumula(12, 3)->Assign(outro);
    k.AtribuiAcumulado();
    EXPECT_EQ(k.GetContratoPacela(12, 3)->FValorParc, 150_brl);
    EXPECT_EQ(k.FLista.IndexOf(TListaContratoParcelaCT::GetChaveBusca(5, 5)), -1);

    TContratoParcelaCT c;
    c.Assign(*p);
    EXPECT_EQ(c.FCodParc, 12);
    c.Clear();
    EXPECT_EQ(c.FCodParc, 0);
    l.Clear();
    EXPECT_EQ(l.FLista.Count() + l.FListaAcumula.Count(), 0);
}

TEST(PayrollBases, InstalmentDump) {
    // The instalments are created as 12, 7, 8 but written as 7, 8, 12, because the dump follows
    // key order. The reference is split into month and year (202412 becomes 12/2024), and amounts
    // are rounded to two decimals, so 99,999 is shown as 100,00.
    TListaContratoParcelaCT l;
    auto *a = l.GetContratoPacela(12, 3);
    a->FReferencia = 202405;
    a->FValorParc = 1234.5_brl;
    auto *b = l.GetContratoPacela(7, 10);
    b->FReferencia = 202412;
    b->FValorParc = 99.999_brl;
    auto *c = l.GetContratoPacela(8, 1);
    c->FReferencia = 202501;
    c->FValorParc = 123456789012.3449_brl; // through a real it would show ,35
    std::string arquivo = test::TestDatabase::ScratchPath("parcelas.txt");
    l.SaveToFile(arquivo);
    EXPECT_EQ(Le(arquivo), "Código     Parcelamento     Competência     Valor Parcela\n"
                           "------     ------------     -----------     -------------\n"
                           "     7               10         12/2024            100,00\n"
                           "     8                1         01/2025     123.456.789.012,34\n"
                           "    12                3         05/2024          1.234,50\n");
    l.SaveToFile(""); // nothing to write, nothing raised
}

TEST(PayrollBases, InstalmentInformation) {
    TInfoParcelamentoCalculo info;
    auto *a = info.Add("B");
    info.Add("A")->FContrato = "x";
    auto *fora = info.Add("B"); // the key is present: the new item stays outside the list
    EXPECT_NE(fora, a);
    fora->FValorPI = 5_brl;
    EXPECT_EQ(info.Count(), 2);
    // "A" was added after "B" and still comes first: positions follow the key, not the order of
    // insertion, so an index may shift when an item is added.
    EXPECT_EQ(info.GetItem(0)->FContrato, "x");
    EXPECT_EQ(info.GetItem(1), a);
    EXPECT_EQ(a->FValorPI, Currency());
    EXPECT_EQ(Erro([&] { info.GetItem(2); }), "List index out of bounds (2)");
    // Clear has to reset the totals and texts held beside the list as well, otherwise a reused
    // object would carry them into the next calculation.
    info.FMaximoPossivel = 10_brl;
    info.FDescricaoDesc = "d";
    info.Clear();
    EXPECT_EQ(info.Count(), 0);
    EXPECT_EQ(info.FMaximoPossivel, Currency());
    EXPECT_EQ(info.FDescricaoDesc, "");
}

TEST(PayrollBases, AllocationHistory) {
    // A TDateTime counts days, so a time is a fraction of one: 8.5 / 24 is 08:30. The key puts the
    // year first, which makes text order follow date order.
    TDateTime dia = TDateTime::EncodeDate(2024, 3, 5), hora(8.5 / 24);
    EXPECT_EQ(THistAlocacao_Col::Chave(dia, hora), "2024/03/05.08:30");
    THistAlocacao h;
    auto *cc = h.Add(2, 1, 1, 25, dia, hora);
    // Repeating an allocation with identical data returns the existing cost centre and adds
    // nothing below it, hence the single entry in FListaAloc further down. The same employee on
    // the next day does get a second entry.
    EXPECT_EQ(h.Add(2, 1, 1, 25, dia, hora), cc);
    h.Add(10, 1, 1, 25, dia, hora);
    ASSERT_EQ(h.Count(), 2);
    EXPECT_EQ(h.GetItem(0)->FPlanoCC, 10); // text order: "10.1" before "2.1"
    ASSERT_EQ(cc->FListaCol.Count(), 1);
    EXPECT_EQ(cc->FListaCol.At(0)->FListaAloc.Count(), 1);
    auto *col = cc->Add(1, 25, dia + 1, hora);
    EXPECT_EQ(col->FListaAloc.Count(), 2);
    h.Clear();
    EXPECT_EQ(h.Count(), 0);
}

TEST(PayrollBases, TableDescriptions) {
    TNomeTabelas_Folha n;
    // The lookup ignores surrounding blanks and letter case. A name it does not know comes back as
    // it was given, so callers need no separate check for a missing description.
    EXPECT_EQ(n.Nome("  qrhf_tabelas_tsalmin "), "Tabela de salário mínimo");
    EXPECT_EQ(n.Nome("QRHF_FUNCOES_TVSFUC"), "Lançamento de verbas SIM para funcções");
    EXPECT_EQ(n.Nome("QRHF_EMP_TFICHAIR"), "Ficha financeira de ^IR");
    EXPECT_EQ(n.Nome("QRHF_EMP_THIST_FT"), "Detalhe do cálculo de folha normal");
    EXPECT_EQ(n.Nome("QRH_EMP_TCOLCON"), "QRH_EMP_TCOLCON"); // not a payroll table
}

TEST(PayrollBases, ResourceLibrariesAreOnePerProcess) {
    EXPECT_EQ(FLoadDll_Folha(), TDllImages_Folha::DllImagens());
    EXPECT_EQ(FDllReport_Folha(), TDllReport_Folha::DllReport());
    EXPECT_EQ(FLoadDll_Folha()->FDllName, "DllFolha.dll");
    EXPECT_EQ(FDllReport_Folha()->FDllName, "DllReportFolha.dll");
    // The comparison covers just the last four characters, leaving the directory before them open.
    // The path must have at least four, since a shorter one makes the subtraction wrap and substr
    // throw.
    EXPECT_EQ(FLoadDll_Folha()->FDllPath.substr(FLoadDll_Folha()->FDllPath.size() - 4), "/Dll");
}

TEST(PayrollBases, Holders) {
    TObjTotalizador5002 t(nullptr);
    EXPECT_EQ(t.FCPF, "");
    EXPECT_EQ(t.FReferencia + t.FCodigoEmpresa, 0);
    TItensDetalheDAO d;
    EXPECT_EQ(d.FTIPOCODVERBA, TVerbaProvDesc::vpdOutrosProventos);
    EXPECT_EQ(d.FTIPOREFVERBA, TVerbaTipoRef::vtfValor);
    TParametrosSelectBeneficios p, q;
    // The address of t merely stands in for an edit control: Assign is expected to copy the
    // pointer, and nothing here reads through it.
    p.FEdColcon = reinterpret_cast<TEdit_ColCon *>(&t);
    q.Assign(p);
    EXPECT_EQ(q.FEdColcon, p.FEdColcon);
}

TEST(PayrollBases, DetailLists) {
    TListaDetalheDAO l;
    l.Add(std::make_unique<TItensDetalheDAO>())->FCODVERBA = 5;
    EXPECT_EQ(l.GetItem(0)->FCODVERBA, 5);
    EXPECT_EQ(Erro([&] { l.GetItem(1); }), "List index is out of bound. (TListaDetalheDAO.GetItem)");
    EXPECT_EQ(Erro([&] { l.SetItem(-1, nullptr); }), "List index is out of bound. (TListaDetalheDAO.SetItem)");

    TListaDetCalc d;
    // Add builds the item with its two codes and hands it to the caller, who fills it and then
    // passes ownership to AddObj. Until that call GetCentroTPCC cannot find it. Entries put into
    // FListaVerbas beforehand travel with the item, and a search must match both codes: 3/31 finds
    // nothing.
    auto item = d.Add(3, 30);
    EXPECT_EQ(d.Count(), 0); // Add does not insert
    EXPECT_EQ(d.GetCentroTPCC(3, 30), nullptr);
    item->FListaVerbas.Add()->FCodVerba = 1;
    d.AddObj(std::move(item));
    ASSERT_NE(d.GetCentroTPCC(3, 30), nullptr);
    EXPECT_EQ(d.GetCentroTPCC(3, 30)->FListaVerbas.Count(), 1);
    EXPECT_EQ(d.GetCentroTPCC(3, 31), nullptr);
    EXPECT_EQ(Erro([&] { d.GetItem(1); }), "List index is out of bound (TListaDetCalc.GetItem)");
    EXPECT_EQ(Erro([&] { d.SetItem(1, nullptr); }), "List index is out of bound (TListaDetCalc.SetItem)");
}
