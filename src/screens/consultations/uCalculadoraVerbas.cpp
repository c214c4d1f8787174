/*
 * Shows pay items as a checkable list beside two classification trees, earnings and discounts, and
 * totals the checked ones. SetListaObj builds everything from the caller's list, and each list
 * line may borrow the data of its tree node. A check on a line is copied to the matching leaves,
 * and a check on a node to the matching lines. The totals are taken from the lines alone, so the
 * trees must pass their marks on before the sums are right.
 */
#include "screens/consultations/uCalculadoraVerbas.h"

#include "foundation/uString_JOV.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>
#include <memory>
#include <set>

namespace folha {

void Select_ClassificacoesAcima(TDAOFactory &prDados, const std::string &prClassificacao, int prCodVer) {
    std::string sql;
    std::vector<Variant> params;
    for (size_t n : {1u, 5u, 7u, 9u})
        if (n < prClassificacao.size()) {
            sql += std::string(sql.empty() ? "" : " union all ") +
                   "select cast(? as varchar(20)) BDCLAVER, 0 BDCODVER, coalesce((select C.BDDESCCLA from "
                   "QRH_BASE_TCLASSIFICACAO C where C.BDCLAVER = ?), cast(? as varchar(100))) BDDESCVER, " +
                   std::to_string(n) + " BDORDEM from RDB$DATABASE";
            const std::string prefixo = prClassificacao.substr(0, n);
            // One prefix fills the three markers of its select, in the order the text was built;
            // the pay item's code must come last.
            params.insert(params.end(), {Variant(prefixo), Variant(prefixo), Variant(prefixo)});
        }
    sql += std::string(sql.empty() ? "" : " union all ") +
           "select V.BDCLAVER, V.BDCODVER, V.BDDESCVER, 99 BDORDEM from VW_QRH_BASE_TVERBAS_REF V where V.BDCODVER = ?";
    params.push_back(Variant(prCodVer));
    prDados.CommandText("select BDCLAVER, BDCODVER, BDDESCVER from (" + sql + ") order by BDORDEM", params);
}

// The level follows from the length alone: "7.001.3" has 7 characters and is level 3. Any other
// length counts as a pay item's own.
int NivelClassificacao(const std::string &prClassificacao) {
    switch (prClassificacao.size()) {
    case 1:
        return 1;
    case 5:
        return 2;
    case 7:
        return 3;
    case 9:
        return 4;
    default:
        return 5;
    }
}

TfrCalculadoraVerbas::TfrCalculadoraVerbas(TComponent *prOwner) : TTela(nullptr), FDono(prOwner) {
    Caption = "Calculadora para verbas";
}

TNoArvore<TNodeVerba> *TfrCalculadoraVerbas::GetNodo1(const std::string &prCodigo, bool prProvento) {
    for (auto &n : (prProvento ? ctvProventos : ctvDescontos).Items)
        if (n->Data && n->Data->FClassVer == prCodigo)
            return n.get();
    return nullptr;
}

namespace {
// A null parent gives null, so the chained lookups of the deeper levels end quietly when a level
// above is absent.
TNoArvore<TNodeVerba> *Filho(TNoArvore<TNodeVerba> *prPai, const std::string &prCodigo) {
    if (!prPai)
        return nullptr;
    for (auto &f : prPai->Filhos)
        if (f->Data && f->Data->FClassVer == prCodigo)
            return f.get();
    return nullptr;
}
} // namespace

TNoArvore<TNodeVerba> *TfrCalculadoraVerbas::GetNodo2(const std::string &prCodigo, bool prProvento) {
    return Filho(GetNodo1(prCodigo.substr(0, 1), prProvento), prCodigo);
}

TNoArvore<TNodeVerba> *TfrCalculadoraVerbas::GetNodo3(const std::string &prCodigo, bool prProvento) {
    return Filho(GetNodo2(prCodigo.substr(0, 5), prProvento), prCodigo);
}

TNoArvore<TNodeVerba> *TfrCalculadoraVerbas::GetNodo4(const std::string &prCodigo, bool prProvento) {
    return Filho(GetNodo3(prCodigo.substr(0, 7), prProvento), prCodigo);
}

void TfrCalculadoraVerbas::SetListaObj(const TListaObj &prListaObj) {
    // 1.
    FListaObj = prListaObj;
    // The trees and the list are emptied together because the lines point at data the nodes own.
    ctvProventos.Clear();
    ctvDescontos.Clear();
    lvVerbas.clear();
    if (prListaObj.size() < 2)
        return;
    // 2.
    if (TTela *dono = TelaDe(FDono))
        dono->Habilitado = false;
    // This form of any_cast gives null instead of throwing when the element holds another type.
    const TListaVerbasGrid *const *lista = std::any_cast<TListaVerbasGrid *>(&prListaObj[1]);
    if (!lista || !*lista)
        return;
    FListaVerbas = *lista;
    std::unique_ptr<TSQLMGR> reg(TSQLMGR::CreateMgr(this));
    // Classifications already placed, kept per tree, so items sharing upper levels share their
    // nodes: two items under "1.001" add it once. The same classification may still stand in both
    // trees.
    std::set<std::string> colocadas[2]; // earnings, discounts
    // 3.
    for (const auto &pv : *FListaVerbas) {
        const TVerbaGrid &v = *pv;
        if (v.FTipoCodVerba != TVerbaProvDesc::vpdProvento && v.FTipoCodVerba != TVerbaProvDesc::vpdDesconto)
            continue;
        const bool provento = v.FTipoCodVerba == TVerbaProvDesc::vpdProvento;
        Select_ClassificacoesAcima(*reg, v.FClassificacaoVerba, v.FCodVerba);
        const Currency valor = Currency::FromDouble(v.FValorVerba);
        const std::string texto = TString_JOV::GetMascara(valor, 15, 2);
        TItemVerba item;
        item.Caption = std::to_string(v.FCodVerba);
        item.SubItems = {v.FDescVerba, provento ? texto : "", provento ? "" : texto};
        item.Classificacao = v.FClassificacaoVerba;
        item.Provento = provento;
        item.Valor = valor;
        auto &arvore = provento ? ctvProventos : ctvDescontos;
        for (reg->First(); !reg->Eof(); reg->Next()) {
            const std::string cla = Trim(reg->FN("BDCLAVER").AsString());
            if (!colocadas[provento ? 0 : 1].insert(cla).second)
                continue;
            auto dados = std::make_unique<TNodeVerba>();
            dados->FClassVer = cla;
            dados->FCodVer = reg->FN("BDCODVER").AsInteger();
            dados->FDescVer = reg->FN("BDDESCVER").AsString();
            dados->FProvento = provento;
            // Level rows have code 0, so only the item's own row matches, and only its node
            // carries the amount.
            const bool propria = dados->FCodVer == v.FCodVerba && dados->FCodVer != 0;
            if (propria)
                dados->FValor = valor;
            // Built before the switch because dados is moved into the node there and is null
            // afterwards.
            const std::string textoNo = cla + " - " + dados->FDescVer;
            TNoArvore<TNodeVerba> *no = nullptr;
            // The item's own row goes to the default branch whatever its length. There a missing
            // parent makes it a root, while a level row without its parent is not added.
            switch (propria ? 5 : NivelClassificacao(cla)) {
            case 1:
                no = arvore.AddRoot(textoNo, std::move(dados));
                break;
            case 2:
                if (auto *p = GetNodo1(cla.substr(0, 1), provento))
                    no = p->AddChild(textoNo, std::move(dados));
                break;
            case 3:
                if (auto *p = GetNodo2(cla.substr(0, 5), provento))
                    no = p->AddChild(textoNo, std::move(dados));
                break;
            case 4:
                if (auto *p = GetNodo3(cla.substr(0, 7), provento))
                    no = p->AddChild(textoNo, std::move(dados));
                break;
            default: {
                // The pay item's own classification hangs under its level above it.
                TNoArvore<TNodeVerba> *p = nullptr;
                if (cla.size() > 9)
                    p = GetNodo4(cla.substr(0, 9), provento);
                else if (cla.size() > 7)
                    p = GetNodo3(cla.substr(0, 7), provento);
                else if (cla.size() > 5)
                    p = GetNodo2(cla.substr(0, 5), provento);
                else if (cla.size() > 1)
                    p = GetNodo1(cla.substr(0, 1), provento);
                no = p ? p->AddChild(textoNo, std::move(dados)) : arvore.AddRoot(textoNo, std::move(dados));
            }
            }
            if (no) {
                // One counter serves both trees and is not reset here, so a key such as "p1" or
                // "d2" is not given out again when a new list is loaded.
                no->Chave = (provento ? "p" : "d") + std::to_string(++FChaves);
                if (propria)
                    item.Data = no->Data.get();
            }
        }
        lvVerbas.push_back(std::move(item));
    }
    // 4.
    for (auto *a : {&ctvProventos, &ctvDescontos})
        for (auto &n : a->Items)
            n->Expanded = true;
    SetSelecionarTodos();
    // With an empty list the step above never reaches a total, so this call is what fills the
    // panels.
    CalculaValores();
}

void TfrCalculadoraVerbas::SetSelecionarTodos() {
    for (size_t i = 0; i < lvVerbas.size(); ++i) {
        lvVerbas[i].Checked = true;
        lvVerbasChange(int(i));
    }
}

// Copies a line's check to the leaves of its classification and leaves nodes with children as they
// are. The marks are set directly, not through ClickCheck, so the change does not come back to the
// list.
void TfrCalculadoraVerbas::lvVerbasChange(int prLinha) {
    if (prLinha < 0 || prLinha >= int(lvVerbas.size()))
        return;
    const TItemVerba &item = lvVerbas[size_t(prLinha)];
    if (item.Data)
        for (auto *a : {&ctvProventos, &ctvDescontos})
            a->ParaCada([&](TNoArvore<TNodeVerba> &n) {
                if (!n.HasChildren() && n.Data && n.Data->FClassVer == item.Data->FClassVer)
                    n.Checked = item.Checked;
            });
    CalculaValores();
}

void TfrCalculadoraVerbas::MarcaLinha(int prLinha, bool prMarcado) {
    if (prLinha < 0 || prLinha >= int(lvVerbas.size()))
        return;
    lvVerbas[size_t(prLinha)].Checked = prMarcado;
    lvVerbasChange(prLinha);
}

void TfrCalculadoraVerbas::MarcaNo(bool prProventos, const std::string &prChave, bool prMarcado) {
    TNoArvore<TNodeVerba> *n = (prProventos ? ctvProventos : ctvDescontos).Busca(prChave);
    if (!n)
        return;
    // The mark has to be set first, because ClickCheck reads the state from the node and is not
    // given it.
    n->Checked = prMarcado;
    ClickCheck(*n, prProventos);
}

// The lines of the same side that match the node's classification all take the one state read from
// it. Lines of the other side are left alone even when their classification matches.
void TfrCalculadoraVerbas::ClickCheck(TNoArvore<TNodeVerba> &prNo, bool prProvento) {
    if (!prNo.Data)
        return;
    const bool marcado = prNo.AlgumMarcado();
    for (TItemVerba &item : lvVerbas)
        if (item.Provento == prProvento && ComparaClassificacoes(item.Classificacao, prNo.Data->FClassVer))
            item.Checked = marcado;
    CalculaValores();
}

// Earnings and discounts are kept as separate sums, with no net value. The mask pads to its width,
// hence the Trim: checked earnings of 1000 and 234,56 show as "1.234,56".
void TfrCalculadoraVerbas::CalculaValores() {
    Currency proventos, descontos;
    for (const TItemVerba &item : lvVerbas)
        if (item.Checked)
            (item.Provento ? proventos : descontos) += item.Valor;
    pnProventos = Trim(TString_JOV::GetMascara(proventos, 16, 2));
    pnDescontos = Trim(TString_JOV::GetMascara(descontos, 16, 2));
}

std::vector<std::string> TfrCalculadoraVerbas::lvVerbasMostraDados(const TItemVerba &prItem) const {
    if (!prItem.Checked)
        return {"desabilitado"};
    return {prItem.Provento ? "provento" : "desconto", "marcado"};
}

// Gives back the owner screen that SetListaObj disabled; until this runs the owner stays blocked.
void TfrCalculadoraVerbas::FormClose() {
    if (TTela *dono = TelaDe(FDono))
        dono->Habilitado = true;
}

TGradeVisao TfrCalculadoraVerbas::VisaoLista() const {
    TGradeVisao g;
    g.colunas = {{"Código", {}}, {"Descrição da verba", {}}, {"Proventos", {"direita"}}, {"Descontos", {"direita"}}};
    for (size_t i = 0; i < lvVerbas.size(); ++i) {
        const TItemVerba &it = lvVerbas[i];
        TLinhaVisao l;
        // The number in the key is the line's index in lvVerbas, the same one MarcaLinha takes, so
        // the rows must keep the list's order.
        l.chave = "r" + std::to_string(i);
        const auto estilo = lvVerbasMostraDados(it);
        l.celulas.push_back({it.Caption, estilo});
        for (const std::string &s : it.SubItems)
            l.celulas.push_back({s, estilo});
        g.linhas.push_back(std::move(l));
    }
    return g;
}

} // namespace folha
