// The item details of the 13th salary: every item broken into one line per cost-centre or
// service-taker allocation of the employee, its amounts shared by the allocation's time, and one line
// per alimony beneficiary, under the item or under each allocation line.
#include "payroll/thirteenth/uCalculo_13Salario.h"

#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/normal/uHist_FolhaDetalheDBMGR.h"
#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "payroll/uDetalheCalculo.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uCopiaDataSet.h"
#include "platform/ombrel/uDepPensaoMGR.h"

#include <array>

namespace folha {

namespace {

using TValores = std::array<Currency, 3>; //!< reference, auxiliary reference, value

//! a × b ÷ c rounded once to two decimals (0 when c is 0).
Currency A2(Currency a, Currency b, Currency c) { return MulDiv(a, b, c, 2); }

bool AlgumDiferenteDeZero(const TValores &v) { return !v[0].IsZero() || !v[1].IsZero() || !v[2].IsZero(); }

int Inteiro(TDAOFactory &d, const char *c) { return d.FN(c).AsInteger(); }
Currency Valor(TDAOFactory &d, const char *c) { return d.FN(c).AsCurrency(); }

} // namespace

// Replaces FDAODetalhe with a new, empty table, so the lines of the employee detailed before are
// dropped. The flag columns are turned into text because AppendDetalhe writes them as "TRUE" and
// "FALSE".
void TCalculo_13Salario::MontaStruDetalhe() {
    auto colunas = detalhe_calculo::Colunas();
    detalhe_calculo::FlagsComoTexto(colunas);
    colunas.push_back({"BDNIVELDET", VarType::Integer, 0});
    FDAODetalhe = detalhe_calculo::CriaEstrutura(colunas);
}

// Adds one line to FDAODetalhe. prTipo is 2 for an allocation line and 6 for an alimony
// beneficiary; prNivel is 1 directly under the item and 2 under an allocation. prVerba may be
// null, as it is for beneficiaries and stored items, and the three ignore flags are then "FALSE".
void TCalculo_13Salario::AppendDetalhe(int prItem, int prOrdem, int prCodEmp, int prCodCol, int prCodVer,
                                       Currency prRef, Currency prRefAux, Currency prValor, const std::string &prTexto,
                                       int prTipo, int prOrdemDetalhe, int prNivel, const TVerbaCalc *prVerba) {
    TDAOFactory &d = *FDAODetalhe;
    d.Append();
    d.FN("BDITEM").SetValue(Variant(prItem));
    d.FN("BDORDEM").SetValue(Variant(prOrdem));
    d.FN("BDCODEMP").SetValue(Variant(prCodEmp));
    d.FN("BDCODCOL").SetValue(Variant(prCodCol));
    d.FN("BDREFFN").SetValue(Variant(FReferencia));
    d.FN("BDCODVER").SetValue(Variant(prCodVer));
    d.FN("BDREFV").SetValue(Variant(prRef.ToDouble()));
    d.FN("BDREFAUXV").SetValue(Variant(prRefAux.ToDouble()));
    d.FN("BDVALV").SetValue(Variant(prValor.ToDouble()));
    const auto flag = [](bool b) { return Variant(std::string(b ? "TRUE" : "FALSE")); };
    d.FN("BDIGNREFAV").SetValue(flag(prVerba && prVerba->wIgFormRefAux));
    d.FN("BDIGNREFV").SetValue(flag(prVerba && prVerba->wIgFormRef));
    d.FN("BDIGNVALV").SetValue(flag(prVerba && prVerba->wIgFormVal));
    d.FN("BDDETALHE").SetValue(Variant(prTexto));
    d.FN("BDTIPODET").SetValue(Variant(prTipo));
    d.FN("BDORDEMDETALHE").SetValue(Variant(prOrdemDetalhe));
    d.FN("BDNIVELDET").SetValue(Variant(prNivel));
    d.Post();
}

// Details the current employee's items, then regroups the allocation lines into one part per
// allocation, adds each part's FGTS and leaves the result in FRateio, where CommitCalculo picks it
// up for the whole batch.
void TCalculo_13Salario::CalcularRateio() {
    if (!FRateio)
        FRateio = std::make_unique<TRateioCalculo13>();
    FRateio->SelectProporc(FReferencia, GetCODEMP());
    // The two zeros stand for the current employee and allow the calculated items in FVerbas to be
    // used; explicit codes always take the stored path.
    CalcularRateioDet(FRateio.get(), 0, 0);
    // The shares of the allocations, kept for the cost-sharing rows written with the batch.
    std::vector<TParteRateio13> partes;
    TDAOFactory &d = *FDAODetalhe;
    for (d.First(); !d.Eof(); d.Next()) {
        // Only allocation lines count. Beneficiary lines (type 6) split amounts that their
        // allocation line already carries, so adding them would count the money twice.
        if (Inteiro(d, "BDTIPODET") != 2)
            continue;
        const int ordem = Inteiro(d, "BDORDEM");
        // Parts are created in the order in which the first item's lines were written, which is
        // the row order of FDaoProporc. The FGTS loop below pairs parts and rows by position and
        // depends on this.
        auto p = std::find_if(partes.begin(), partes.end(), [&](const TParteRateio13 &x) { return x.Ordem == ordem; });
        if (p == partes.end()) {
            partes.push_back(TParteRateio13{});
            // push_back may move the vector's elements, so the iterator found before it can't be
            // used any more and is taken again.
            p = partes.end() - 1;
            p->Ordem = ordem;
        }
        // The amounts are read back from the finished lines, after pInsereDaoDetalhe has put the
        // rounding remainder on the last one, so the parts of an item add up to it.
        p->Verbas.emplace_back(Inteiro(d, "BDCODVER"),
                               TValores{Valor(d, "BDREFV"), Valor(d, "BDREFAUXV"), Valor(d, "BDVALV")});
    }
    if (partes.empty())
        return;
    // The FGTS by the allocations' time, what the rounding leaves to the last one.
    TIntCalc *ic = GetIntCalc();
    const Currency fgts = ic ? ic->GetValFGTS13() : Currency();
    Currency resto = fgts;
    size_t i = 0;
    ParaCadaLinhaDoColaborador(FRateio->FDaoProporc.get(), GetCODEMP(), GetCODCOL(), [&](TDAOFactory &p) {
        if (i == partes.size())
            return;
        TParteRateio13 &parte = partes[i++];
        // An FGTS of 100.00 over three allocations of equal time gives 33.33 to each. That leaves
        // 0.01 in resto, and the last part ends with 33.34.
        parte.FGTS = FTempoTotal > 0 ? A2(fgts, Valor(p, "BDTEMPO"), Currency::FromUnits(FTempoTotal)) : fgts;
        resto -= parte.FGTS;
    });
    partes.back().FGTS += resto;
    FRateio->Guarda(GetCODEMP(), GetCODCOL(), FReferencia, std::move(partes));
}

// Fills FDAODetalhe from one of two sources. With both codes 0 and items in FVerbas it details the
// calculation just made; otherwise, an empty FVerbas included, it rebuilds from the stored rows
// held by prRateio and saves the result itself.
void TCalculo_13Salario::CalcularRateioDet(TRateioCalculo *prRateio, int prCodEmp, int prCodCol) {
    const int emp = prCodEmp == 0 ? GetCODEMP() : prCodEmp, col = prCodCol == 0 ? GetCODCOL() : prCodCol;
    // The total time must be complete before the first item is detailed, since it is the divisor
    // of every calculated share. It restarts at 0 so that no other employee's time enters it.
    FTempoTotal = 0;
    MontaStruDetalhe();
    ParaCadaLinhaDoColaborador(prRateio->FDaoProporc.get(), emp, col,
                               [&](TDAOFactory &p) { FTempoTotal += Inteiro(p, "BDTEMPO"); });
    const bool calculado = prCodEmp == 0 && prCodCol == 0 && FVerbas && FVerbas->Count() > 0;
    if (calculado) {
        for (const auto &v : *FVerbas)
            if (!v->wValor.IsZero())
                pInsereDaoDetalhe(FRateio.get(), v.get());
        // Nothing is saved on this path: PostCalculo calls GravaRegistrosDet(false) afterwards, so
        // the lines go out with the batch.
        return;
    }
    // A stored 13th salary detailed again from its stored items, cost sharing and alimony.
    if (!FDAODepPensaoDet)
        FDAODepPensaoDet.reset(TDepPensaoMGR::CreateMgr(nullptr, true));
    // The left join keeps an alimony row whose beneficiary is not registered, with an empty name.
    // The order by BDCODDPN also decides which beneficiary is written last and so receives the
    // rounding remainder.
    FDAODepPensaoDet->CommandText(
        "select P.BDCODVER, P.BDCODDPN, P.BDVALPEND, coalesce(B.BDNOMBENEF, '') BDNOMBENEF from "
        "QRHF_EMP_T13PENSAO_DEP P left join QRH_EMP_TCOLCON_BENEF B on B.BDCODEMP = P.BDCODEMP and B.BDCODCOL = "
        "P.BDCODCOL and B.BDCODBENEF = P.BDCODDPN where P.BDCODEMP = ? and P.BDCODCOL = ? and P.BDREF13 = ? order by "
        "P.BDCODVER, P.BDCODDPN",
        {Variant(emp), Variant(col), Variant(FReferencia)});
    // pInsereDaoDetalhe gets no item here and reads the current row of this same dataset, so the
    // cursor has to stay on the item until the call returns.
    TDAOFactory &v = *prRateio->FDaoVerbasCalc;
    for (v.First(); !v.Eof(); v.Next())
        if (Inteiro(v, "BDCODEMP") == emp && Inteiro(v, "BDCODCOL") == col)
            pInsereDaoDetalhe(prRateio, nullptr);
    GravaRegistrosDet(true);
}

// Writes one item's allocation lines, each followed by its beneficiaries. A null prVerba means a
// stored item, read from the current row of FDaoVerbasCalc; otherwise the item comes from the
// calculation.
void TCalculo_13Salario::pInsereDaoDetalhe(TRateioCalculo *prRateio, const TVerbaCalc *prVerba) {
    TDAOFactory &p = *prRateio->FDaoProporc;
    TDAOFactory *armazenada = prVerba ? nullptr : prRateio->FDaoVerbasCalc.get();
    const int emp = prVerba ? GetCODEMP() : Inteiro(*armazenada, "BDCODEMP");
    const int col = prVerba ? GetCODCOL() : Inteiro(*armazenada, "BDCODCOL");
    const int codVer = prVerba ? prVerba->wVerba : Inteiro(*armazenada, "BDCODVER");
    const TValores item = prVerba ? TValores{prVerba->wRef, prVerba->wRefAux, prVerba->wValor}
                                  : TValores{Valor(*armazenada, "BDREFV13"), Valor(*armazenada, "BDREFAUXV13"),
                                             Valor(*armazenada, "BDVALV13")};
    TValores resto = item;
    int ultimaAlocacao = 0; // line number (BDITEM) of the item's last allocation line
    // The callback ignores its argument and reads p, the same dataset the helper is walking, so p
    // is on the allocation being handled.
    ParaCadaLinhaDoColaborador(&p, emp, col, [&](TDAOFactory &) {
        const int ordem = Inteiro(p, "BDORDEM");
        TValores linha = item;
        // A calculated item is shared by time: 1000.00 over times 10, 10 and 10 gives 333.33 per
        // line. A stored item takes the share saved for the allocation instead of computing it
        // again. With no total time or no saved share, the line keeps the item's full amounts.
        if (prVerba) {
            if (FTempoTotal > 0)
                for (size_t k = 0; k < 3; ++k)
                    linha[k] = A2(item[k], Valor(p, "BDTEMPO"), Currency::FromUnits(FTempoTotal));
        } else if (TDAOFactory &r = *prRateio->FDaoVerbasRat;
                   r.SearchKey("BDCODEMP;BDCODCOL;BDREF13;BDCODVER;BDORDEM",
                               {Variant(emp), Variant(col), Variant(FReferencia), Variant(codVer), Variant(ordem)})) {
            linha = {Valor(r, "BDREFV13"), Valor(r, "BDREFAUXV13"), Valor(r, "BDVALV13")};
        }
        const TDateTime entrada = p.FN("BDDATAENTRADA").AsDateTime();
        // The number is kept now because the beneficiaries written below advance FItem as well;
        // afterwards FItem may no longer point to the allocation line.
        ultimaAlocacao = ++FItem;
        // ordem * 1000 leaves room for the beneficiaries' codes: allocation 2 gets 2000 and its
        // beneficiary 7 gets 2007, which sorts right after it. This holds while the codes stay
        // below 1000.
        AppendDetalhe(FItem, ordem, emp, col, codVer, linha[0], linha[1], linha[2],
                      " Alocação iniciada em " + FormatDateTime("dd/mm/yyyy", entrada) +
                          " no Centro/tomador: " + p.FN("BDNOMCTA").AsString(),
                      2, ordem * 1000, 1, prVerba);
        // Whatever has not been handed out stays in resto. In the example of three shares of
        // 333.33, it ends at 0.01.
        for (size_t k = 0; k < 3; ++k)
            resto[k] -= linha[k];
        pInsereDependentes(codVer, item, 2, ordem, linha);
    });
    // An employee without allocation rows gets no allocation line. His beneficiaries hang directly
    // on the item, at level 1 and with order 0.
    if (ultimaAlocacao == 0) {
        pInsereDependentes(codVer, item, 1, 0, item);
        return;
    }
    // What the rounding of the shares leaves goes to the last allocation line: the lines add up to the item.
    if (!AlgumDiferenteDeZero(resto))
        return;
    TDAOFactory &d = *FDAODetalhe;
    // SearchKey also places the cursor, so the edit below changes the line it found. The
    // beneficiaries of the last allocation were appended after that line, which is why it can't be
    // taken as the current one.
    if (!d.SearchKey("BDCODEMP;BDCODCOL;BDITEM", {Variant(emp), Variant(col), Variant(ultimaAlocacao)}))
        return;
    d.Edit();
    d.FN("BDREFV").SetValue(Variant((d.FN("BDREFV").AsCurrency() + resto[0]).ToDouble()));
    d.FN("BDREFAUXV").SetValue(Variant((d.FN("BDREFAUXV").AsCurrency() + resto[1]).ToDouble()));
    d.FN("BDVALV").SetValue(Variant((d.FN("BDVALV").AsCurrency() + resto[2]).ToDouble()));
    d.Post();
}

// Writes the beneficiary lines of one item. prItem holds the item's full amounts and prAlocacao
// those of the allocation line, or the item again at level 1. The calculation's own list is used
// when it has entries; otherwise the stored alimony rows are.
void TCalculo_13Salario::pInsereDependentes(int prCodVer, const TValores &prItem, int prNivel, int prOrdem,
                                            const TValores &prAlocacao) {
    const int emp = GetCODEMP(), col = GetCODCOL();
    // The beneficiaries of the calculation's own alimony of the item.
    if (FListaDepPensao && FListaDepPensao->Count() > 0) {
        for (int i = 0; i < FListaDepPensao->Count(); ++i) {
            const TListaVerbasDependentesPensao &lista = *FListaDepPensao->Items(i);
            if (lista.CodVer() != prCodVer)
                continue;
            // The employee's beneficiaries are gathered first so that the loop can tell which one
            // is the last and give him the remainder.
            std::vector<const TDependentesPensao *> deps;
            for (int j = 0; j < lista.Count(); ++j)
                if (lista.Items(j)->FCodEmp == emp && lista.Items(j)->FCodCol == col)
                    deps.push_back(lista.Items(j));
            TValores resto = prAlocacao;
            for (size_t j = 0; j < deps.size(); ++j) {
                const TDependentesPensao &dep = *deps[j];
                // At level 1 these amounts are written as calculated; only under an allocation are
                // they replaced by shares.
                TValores v{dep.FRefer, dep.FRefAux, dep.FValor};
                int ordemDetalhe = dep.FCodDpn;
                // The beneficiary's value over the item's value is the ratio applied to all three
                // amounts. For an item of 900.00, three beneficiaries of 300.00 and an allocation
                // line of 100.00, each gets 33.33 and the last 33.34.
                if (prNivel == 2) {
                    // The beneficiary's share of the item, of each amount of the allocation line.
                    for (size_t k = 0; k < 3; ++k)
                        v[k] = A2(prAlocacao[k], dep.FValor, prItem[2]);
                    ordemDetalhe += prOrdem * 1000;
                    for (size_t k = 0; k < 3; ++k)
                        resto[k] -= v[k];
                    // The last beneficiary takes what the rounded shares leave of the allocation line.
                    if (j + 1 == deps.size())
                        for (size_t k = 0; k < 3; ++k)
                            if (!resto[k].IsZero())
                                v[k] += resto[k];
                }
                AppendDetalhe(++FItem, prNivel == 2 ? prOrdem : 0, emp, col, prCodVer, v[0], v[1], v[2],
                              "Dependente: " + dep.FNomeDep, 6, ordemDetalhe, prNivel, nullptr);
            }
        }
        // A filled list settles the matter even when it has nothing for this item: the stored
        // alimony rows are not consulted as well.
        return;
    }
    // Rebuilding a stored 13th salary: its stored alimony rows of the item.
    if (!FDAODepPensaoDet || FDAODepPensaoDet->FieldCount() == 0 || FDAODepPensaoDet->FindField("BDVALPEND") < 0)
        return;
    TDAOFactory &d = *FDAODepPensaoDet;
    // An allocation line with value 0 can't be divided among beneficiaries, so the item's amounts
    // are used. base follows the same choice, because the remainder has to be measured against the
    // amounts that were shared.
    const bool porAlocacao = prNivel == 2 && !prAlocacao[2].IsZero();
    TValores escrito{}, base = porAlocacao ? prAlocacao : prItem;
    int ultima = 0;
    for (d.First(); !d.Eof(); d.Next()) {
        if (Inteiro(d, "BDCODVER") != prCodVer)
            continue;
        // The beneficiary's share of the stored item: of the allocation line's amounts (rounded), or
        // his own value and the item's references in proportion.
        const Currency pago = Valor(d, "BDVALPEND");
        // Lines under an allocation are rounded to two decimals and lines directly under the item
        // keep four. A reference of 100 with 300.00 paid out of 900.00 gives 33.33 or 33.3333.
        const int casas = prNivel == 2 ? 2 : 4;
        TValores v;
        if (porAlocacao)
            v = {MulDiv(prAlocacao[0], pago, prItem[2], casas), MulDiv(prAlocacao[1], pago, prItem[2], casas),
                 MulDiv(prAlocacao[2], pago, prItem[2], casas)};
        else
            v = {MulDiv(prItem[0], pago, prItem[2], casas), MulDiv(prItem[1], pago, prItem[2], casas),
                 prNivel == 2 ? Arredonda(pago, 2) : pago};
        ultima = ++FItem;
        // At level 1 prOrdem is 0, so the detail order is just the beneficiary's code.
        AppendDetalhe(FItem, prNivel == 2 ? prOrdem : 0, emp, col, prCodVer, v[0], v[1], v[2],
                      "Dependente: " + d.FN("BDNOMBENEF").AsString(), 6, Inteiro(d, "BDCODDPN") + prOrdem * 1000,
                      prNivel, nullptr);
        for (size_t k = 0; k < 3; ++k)
            escrito[k] += v[k];
    }
    // The remainder is known only once all rows are written, because the loop can't tell in
    // advance which matching row is the last. That line is therefore found again by its number and
    // corrected.
    TValores resto{base[0] - escrito[0], base[1] - escrito[1], base[2] - escrito[2]};
    if (ultima == 0 || !AlgumDiferenteDeZero(resto))
        return;
    TDAOFactory &det = *FDAODetalhe;
    if (!det.SearchKey("BDCODEMP;BDCODCOL;BDITEM", {Variant(emp), Variant(col), Variant(ultima)}))
        return;
    det.Edit();
    det.FN("BDREFV").SetValue(Variant((det.FN("BDREFV").AsCurrency() + resto[0]).ToDouble()));
    det.FN("BDREFAUXV").SetValue(Variant((det.FN("BDREFAUXV").AsCurrency() + resto[1]).ToDouble()));
    det.FN("BDVALV").SetValue(Variant((det.FN("BDVALV").AsCurrency() + resto[2]).ToDouble()));
    det.Post();
}

// Saves the lines of FDAODetalhe. The employee and reference are taken from the first line, so the
// table must hold a single employee. With no lines it returns at once, and rows stored earlier are
// not deleted either.
void TCalculo_13Salario::GravaRegistrosDet(bool prCarregando) {
    if (!FDAODetalhe || FDAODetalhe->IsEmpty())
        return;
    TDAOFactory &d = *FDAODetalhe;
    d.First();
    const int emp = Inteiro(d, "BDCODEMP"), col = Inteiro(d, "BDCODCOL"), ref = Inteiro(d, "BDREFFN");
    if (!prCarregando) {
        // With the employee's new 13th salary: its earlier rows leave with the earlier header.
        if (FDAO13SalGravacao && FDAO13SalGravacao->FDAODetalhe)
            FDAO13SalGravacao->FDAODetalhe->GravaDetalhes(emp, col, ref, d);
        return;
    }
    if (!FDAODetVerba)
        FDAODetVerba.reset(TQRHF_EMP_TVERBA13_DETMGR::CreateMgr(nullptr, true));
    TQRHF_EMP_TVERBA13_DETMGR &m = *FDAODetVerba;
    // The earlier rows of the same employee and reference must go before the new ones are written,
    // or both sets would stand side by side. This path commits on its own, outside any batch.
    m.CommandText("delete from QRHF_EMP_TVERBA13_DET where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
                  {Variant(emp), Variant(col), Variant(ref)}, TExecuteAs::eaExecute);
    m.PrepareGravacao();
    m.GravaDetalhes(emp, col, ref, d);
    m.CommitVerbaDetalhe();
}

// Loads the detail lines kept for the employee's 13th salary into FDAODetalhe. When there is none,
// FDAODetalhe is left as it was.
void TCalculo_13Salario::CarregaDetalhe() {
    const int emp = GetCODEMP(), col = GetCODCOL();
    if (!FDAODetVerba)
        FDAODetVerba.reset(TQRHF_EMP_TVERBA13_DETMGR::CreateMgr(nullptr, true));
    // The stored rows leave through the manager: the database loses them only when the lines that
    // replace them are committed with it, never by loading them for display.
    FDAODetVerba->SelectRegistros(emp, col, FReferencia);
    // Deleting shrinks the dataset, so the loop goes back to the first row each time until none is
    // left.
    while (!FDAODetVerba->IsEmpty()) {
        FDAODetVerba->First();
        FDAODetVerba->Delete();
    }
    if (!FDAOHist_Detalhe)
        return;
    FDAOHist_Detalhe->Select_ProcessoCalculo13(emp, col, FReferencia);
    if (FDAOHist_Detalhe->IsEmpty())
        return;
    if (!FDAODetalhe)
        MontaStruDetalhe();
    CopiaEstrututaDataSet(*FDAOHist_Detalhe, *FDAODetalhe);
}

} // namespace folha
