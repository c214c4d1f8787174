/*
 * Turns calculated pay items into screen rows, owns and searches the list of those rows, sorts it
 * and prints it as fixed-width text. Rows come from a calculation, where amounts become doubles,
 * or from another list, where they are copied. The three freeze flags decide what Clear keeps, and
 * so which rows stay ahead of those copied from another list. Rows are held by unique_ptr, so
 * pointers handed out survive sorting and growth, but not clearing. Searches return the first
 * match in the current order, so sorting can change which entry of a repeated code they find.
 */
#include "foundation/uVerbaGrid.h"

#include "foundation/uString_JOV.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <fstream>
#include <tuple>

namespace folha {

namespace uverbagrid {

// Items whose description says "1/3" of a salary or a vacation: the one-third shown is the
// auxiliary reference when the union agreed another percentage.
constexpr const char *ClassesUmTerco[] = {"3.002", "3.008", "0.110.0", "0.130.0", "0.150.0", "0.170.0"};

// These are compared as text prefixes and one match is enough, so their order does not matter.
constexpr const char *ClassesPensao[] = {"0.030.0", "5.001.8", "3.001.8", "2.001.1", "2.002.1",
                                         "4.001.8", "1.040.0", "0.601.8", "6.001.8"};

// A null result means the group has no prefix, and the caller must test for it. Codes such as
// 8.010 and 8.015 differ only in the fifth character, so a shortened prefix would merge groups.
const char *PrefixoGrupo(TGruPSit grupo) {
    switch (grupo) {
    case TGruPSit::gpsMaternidade: return "8.001";
    case TGruPSit::gpsDoenca: return "8.010";
    case TGruPSit::gpsAciTrab: return "8.030";
    case TGruPSit::gpsMilitar: return "8.040";
    case TGruPSit::gpsMaternidadeEmp: return "8.005";
    case TGruPSit::gpsAciTrab15: return "8.035";
    case TGruPSit::gpsDoencaTrab: return "8.020";
    case TGruPSit::gpsLicensa: return "8.060";
    case TGruPSit::gpsDoenca15: return "8.015";
    case TGruPSit::gpsSindical: return "8.055";
    case TGruPSit::gpsApoInvalidez: return "8.050";
    case TGruPSit::gpsOutras: return "8.080";
    case TGruPSit::gpsLicenRemun: return nullptr;
    }
    return nullptr;
}

// One frozen part is enough to make Clear keep the whole row.
bool Congelada(const TVerbaGrid &v) { return v.FIgnRefAuxiliarVerba || v.FIgnReferenciaVerba || v.FIgnValorVerba; }

// Earnings (0, 2) form group 0, deductions (1, 3) group 1; inside a group the kind's ordinal.
std::pair<int, int> GrupoTipo(const TVerbaGrid &v) {
    // Kinds 0, 2, 1, 3 become (0,0), (0,2), (1,1), (1,3), which is their sorting order.
    int k = Ord(v.FTipoCodVerba);
    return {k == 1 || k == 3 ? 1 : 0, k};
}

std::string Mascara(double valor) {
    return TString_JOV::GetPreencheEsquerda(TString_JOV::GetMascara(valor, 16, 2), 18);
}

// Lines are appended to the caller's vector instead of being returned, so those already built
// survive an exception; SaveToFile relies on this.
void MontaLinhas(const std::vector<std::unique_ptr<TVerbaGrid>> &lista, std::vector<std::string> &linhas) {
    using S = TString_JOV;
    linhas.push_back(
        "Código " + S::GetPreencheDireita("Descrição", 70) + " " + S::GetPreencheEsquerda("Referência auxiliar", 18) +
        " " + S::GetPreencheEsquerda("Referência", 18) + " " + S::GetPreencheEsquerda("Proventos", 18) + " " +
        S::GetPreencheEsquerda("Descontos", 18) + " " + S::GetPreencheEsquerda("Valor Integral", 18) + " " +
        S::GetPreencheDireita("Origem verba", 50) + " " + S::GetPreencheDireita("Ref.aux.congelada", 20) + " " +
        S::GetPreencheDireita("Referência congelada", 20) + " " + S::GetPreencheDireita("Valor congelado", 20));
    // Eighteen blanks, the width Mascara pads to, hold the place of the earnings or deductions
    // column that a row leaves empty.
    const std::string vazio(18, ' ');
    for (const auto &p : lista) {
        const TVerbaGrid &v = *p;
        int k = Ord(v.FTipoCodVerba);
        bool provento = k == 0 || k == 2, desconto = k == 1 || k == 3;
        // The description is cut as well as padded, since a longer one would push the amounts out
        // of their columns.
        linhas.push_back(S::GetStrZero(v.FCodVerba, 6) + " " + S::GetPreencheDireitaCortando(v.FDescVerba, 70) + "  " +
                         Mascara(v.FReferenciaAuxVerba) + " " + Mascara(v.FReferenciaVerba) + " " +
                         (provento ? Mascara(v.FValorVerba) : vazio) + " " +
                         (desconto ? Mascara(v.FValorVerba) : vazio) + " " + Mascara(v.FValorIntegralVerba) + " " +
                         S::GetPreencheDireita(TPreencheCombosRH::GetDescOrigemVerbas(v.FOrVerba), 50) + " " +
                         S::GetPreencheDireita(BoolToStrJOV(v.FIgnRefAuxiliarVerba), 20) + " " +
                         S::GetPreencheDireita(BoolToStrJOV(v.FIgnReferenciaVerba), 20) + " " +
                         S::GetPreencheDireita(BoolToStrJOV(v.FIgnValorVerba), 20));
    }
}

} // namespace uverbagrid

// --- TVerbaGrid ----------------------------------------------------------------------------------

bool TVerbaGrid::PossuiFormulaRefAuxiliar() const { return !Trim(FFormRefAux).empty(); }
// Trim makes a formula of blanks count as no formula.
bool TVerbaGrid::PossuiFormulaReferencia() const { return !Trim(FFormReferencia).empty(); }
bool TVerbaGrid::PossuiFormulaValor() const { return !Trim(FFormValor).empty(); }

// The comparison is plain text, not by dotted level: 5.001.8 also matches 5.001.80. A
// classification shorter than the prefix gives false without raising.
bool TVerbaGrid::ClaVer(const std::string &prPrefixo) const {
    return FClassificacaoVerba.compare(0, prPrefixo.size(), prPrefixo) == 0;
}

// The folha:: qualifier is needed because the member's name hides the free function of the same
// name.
std::string TVerbaGrid::ClaVerNivel(int prNivel) const { return folha::ClaVerNivel(FClassificacaoVerba, prNivel); }

bool TVerbaGrid::IsVerbaINSS() const { return ClaVer("9.010.0"); }

bool TVerbaGrid::IsVerbaPensao() const {
    for (const char *c : uverbagrid::ClassesPensao)
        if (ClaVer(c))
            return true;
    return false;
}

bool TVerbaGrid::IsVerbaDoGrupoDeSituacao(TGruPSit prGrupo) const {
    const char *prefixo = uverbagrid::PrefixoGrupo(prGrupo);
    // The null test must come first, since ClaVer would build a std::string from the pointer.
    return prefixo != nullptr && ClaVer(prefixo);
}

void TVerbaGrid::Assign(const TVerbaGrid &prOutra) {
    if (&prOutra == this)
        return;
    // The whole object is copied and two fields are put back, so a field added to the class is
    // copied automatically; one that must stay needs saving here too.
    int ordem_detalhe = FOrdemDetalhe;
    bool estrangeiro = FEstrangeiroNaoResidente;
    *this = prOutra;
    FOrdemDetalhe = ordem_detalhe;
    FEstrangeiroNaoResidente = estrangeiro;
    // The level is stored resolved: a source with 0 gives 1 here, and one with 3 gives 3.
    FNivelDetalhe = prOutra.GetNivelDet();
}

void TVerbaGrid::Assign(const TVerbaCalc &prVerba) {
    FCodVerba = prVerba.wVerba;
    FNaturezaRubrica = prVerba.wNaturezaRubrica;
    FReferenciaVerba = prVerba.wRef.ToDouble();
    FReferenciaAuxVerba = prVerba.wRefAux.ToDouble();
    FValorVerba = prVerba.wValor.ToDouble();
    FValorIntegralVerba = prVerba.wValorInt.ToDouble();
    FIgnRefAuxiliarVerba = prVerba.wIgFormRefAux;
    FIgnReferenciaVerba = prVerba.wIgFormRef;
    FIgnValorVerba = prVerba.wIgFormVal;

    FTipoCodVerba = EnumFromOrdinal<TVerbaProvDesc>(prVerba.GetTipoCodVer());
    FTipoRefVerba = prVerba.GetTipoRefVer();
    FDescVerba = prVerba.GetDescVer();
    FDescReduzidaVerba = prVerba.GetDescRedVer();
    // The classification must be set before the one-third test below, whose prefixes run to seven
    // characters.
    FClassificacaoVerba = prVerba.ClaVerNivel(5);
    FIncidINSS = EnumFromOrdinal<TVerbaIncidencia>(prVerba.GetINSSVer());
    FIncidFGTS = EnumFromOrdinal<TVerbaIncidencia>(prVerba.GetFGTSVer());
    FIncidIR = prVerba.GetIRVer();
    FBaseRais = prVerba.GetRAISVer();
    FIncidSalFam = EnumFromOrdinal<TVerbaBaseSF>(prVerba.GetBaseSFVer());
    FBasePis = prVerba.GetPISVer();
    FFormRefAux = prVerba.GetFormRefAuxVer();
    FFormReferencia = prVerba.GetFormRefVer();
    FFormValor = prVerba.GetFormValVer();
    FOrdemVerba = prVerba.GetOrdemVerba();
    FDescFormRefAux = prVerba.wDescFormRefAux;
    FDescFormRef = prVerba.wDescFormRef;
    FDescFormVal = prVerba.wDescFormVal;
    FDetalheVerba.clear();
    FOrVerba = prVerba.wOrVerba;
    FDescCompOrVerba = prVerba.wDescCompOrigemVerba;
    FBaseVT = prVerba.GetBaseVTVer();
    FBaseHE = prVerba.GetBaseHEVer();
    FMaiorRemuneracao = prVerba.GetBaseMaiorVer();
    // Clearing first keeps a reused row from gathering codes of its former item. As text, "10"
    // sorts before "9", and repeated codes collapse into one.
    FListaVerbaBase.clear();
    for (int codigo : prVerba.GetListaVerbaBase())
        FListaVerbaBase.insert(std::to_string(codigo));
    FReferenciaCalculo = prVerba.FReferenciaCalculo;
    // The calculated item keeps the competence detail as a text; any text marks it.
    FDetalheCompetencia = !prVerba.FDetalheCompetencia.empty() && prVerba.FDetalheCompetencia != "FALSE";
    FAlteracaoInterna = prVerba.FAlteracaoInterna;
    FNivelDetalhe = 1;

    bool um_terco = false;
    for (const char *c : uverbagrid::ClassesUmTerco)
        um_terco = um_terco || ClaVer(c);
    // The reference is cut to two decimals before comparing, so 33.3333 becomes 33.33 and the
    // description keeps its "1/3". Another percentage, such as 50, replaces that text in both
    // descriptions of this row; the calculated item is untouched.
    if (um_terco && CortaJOV(prVerba.wRefAux, 2) != Currency::FromRaw(333300)) {
        std::string percentual = Trim(TString_JOV::GetMascara(prVerba.wRefAux, 12, 2)) + "%";
        FDescVerba = StringReplace(FDescVerba, "1/3", percentual);
        FDescReduzidaVerba = StringReplace(FDescReduzidaVerba, "1/3", percentual);
    }
}

// --- TListaVerbasGrid ----------------------------------------------------------------------------

TVerbaGrid *TListaVerbasGrid::Add() {
    // The list owns the row; the returned pointer stays valid while the vector grows, because only
    // the owning pointers move.
    FLista.push_back(std::make_unique<TVerbaGrid>());
    return FLista.back().get();
}

TVerbaGrid *TListaVerbasGrid::Get(int prIndex) const {
    // The range is checked while the index is still signed; after the cast a negative one would be
    // a huge number.
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("Out of range: Get (TListaVerbasGrid)");
    return FLista[size_t(prIndex)].get();
}

void TListaVerbasGrid::Put(int prIndex, std::unique_ptr<TVerbaGrid> prVerba) {
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("Out of range: Put (TListaVerbasGrid)");
    // The list takes ownership. The new entry must not be null, as the searches and sorts
    // dereference entries without a test.
    FLista[size_t(prIndex)] = std::move(prVerba);
}

std::unique_ptr<TVerbaGrid> TListaVerbasGrid::Delete(int prIndex) {
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("Out of range: Delete (TListaVerbasGrid)");
    auto it = FLista.begin() + prIndex;
    // Ownership is moved out before the erase, which would otherwise destroy the row. Later
    // entries shift down by one: after deleting 2, the former 3 is the new 2.
    std::unique_ptr<TVerbaGrid> v = std::move(*it);
    FLista.erase(it);
    return v;
}

std::unique_ptr<TVerbaGrid> TListaVerbasGrid::Delete(const TVerbaGrid &prVerba) {
    // The match is by code, not by identity, so the row taken out may be a different object from
    // the one passed.
    int i = GetIndexVerba(prVerba);
    return i >= 0 ? Delete(i) : nullptr;
}

int TListaVerbasGrid::GetIndexVerba(const TVerbaGrid &prVerba) const {
    for (int i = 0; i < Count(); ++i)
        if (FLista[size_t(i)]->FCodVerba == prVerba.FCodVerba)
            return i;
    return -1;
}

TVerbaGrid *TListaVerbasGrid::GetVerba(int prCodVerba) const {
    for (const auto &v : FLista)
        if (v->FCodVerba == prCodVerba)
            return v.get();
    return nullptr;
}

// With code 101 present for 202401 and 202402, GetVerba finds whichever comes first; the month
// here picks the right one.
TVerbaGrid *TListaVerbasGrid::GetVerbaComp(int prCodVerba, int prReferencia) const {
    for (const auto &v : FLista)
        if (v->FCodVerba == prCodVerba && v->FReferenciaCalculo == prReferencia)
            return v.get();
    return nullptr;
}

void TListaVerbasGrid::Clear() {
    // Copies are made before the list is emptied. Pointers to the old rows become invalid even for
    // frozen ones, and the copies have the default detail order and non-resident mark, which
    // Assign does not carry over.
    std::vector<std::unique_ptr<TVerbaGrid>> congeladas;
    for (const auto &v : FLista)
        if (uverbagrid::Congelada(*v)) {
            auto copia = std::make_unique<TVerbaGrid>();
            copia->Assign(*v);
            congeladas.push_back(std::move(copia));
        }
    ClearGeral();
    FLista = std::move(congeladas);
}

void TListaVerbasGrid::ClearGeral() {
    while (!FLista.empty())
        FLista.pop_back();
}

void TListaVerbasGrid::Assign(const TListaVerbasGrid &prOutra) {
    // Without this test, Clear would drop the unfrozen rows and the loop would then append to the
    // vector it is walking.
    if (&prOutra == this)
        return;
    // Codes are not merged. With 101 frozen and 205 not, taking 101 and 300 gives 101, 101, 300,
    // and GetVerba(101) finds the frozen one.
    Clear();
    for (const auto &v : prOutra.FLista)
        Add()->Assign(*v);
}

void TListaVerbasGrid::Assign(const TVerbasCalc &prVerbas) {
    // ClearGeral is used instead of Clear, so frozen rows go too.
    ClearGeral();
    for (int i = 0; i < prVerbas.Count(); ++i)
        Add()->Assign(*prVerbas.GetItem(i));
}

void TListaVerbasGrid::Ordena() {
    std::sort(FLista.begin(), FLista.end(), [](const auto &a, const auto &b) {
        // std::tuple holds the pair by value because GrupoTipo returns a temporary, which std::tie
        // could not bind. Sorting changes indexes but not row addresses.
        return std::tuple(uverbagrid::GrupoTipo(*a), a->FOrdemVerba, a->FCodVerba) <
               std::tuple(uverbagrid::GrupoTipo(*b), b->FOrdemVerba, b->FCodVerba);
    });
}

void TListaVerbasGrid::OrdenaDetalhe() {
    std::sort(FLista.begin(), FLista.end(), [](const auto &a, const auto &b) {
        // The detail order separates rows sharing one code; rows equal in all keys have no
        // guaranteed order, as std::sort is not stable.
        return std::tuple(uverbagrid::GrupoTipo(*a), a->FOrdemVerba, a->FCodVerba, a->FOrdemDetalhe) <
               std::tuple(uverbagrid::GrupoTipo(*b), b->FOrdemVerba, b->FCodVerba, b->FOrdemDetalhe);
    });
}

void TListaVerbasGrid::OrdenaVerba() {
    std::sort(FLista.begin(), FLista.end(), [](const auto &a, const auto &b) {
        return std::tie(a->FCodVerba, a->FDescVerba) < std::tie(b->FCodVerba, b->FDescVerba);
    });
}

void TListaVerbasGrid::OrdenaDescVerba() {
    std::sort(FLista.begin(), FLista.end(), [](const auto &a, const auto &b) {
        // Strings compare byte by byte, so capitals come before small letters and accented UTF-8
        // letters after both.
        return std::tie(a->FDescVerba, a->FCodVerba) < std::tie(b->FDescVerba, b->FCodVerba);
    });
}

void TListaVerbasGrid::OrdenaOrigemVerba() {
    std::sort(FLista.begin(), FLista.end(), [](const auto &a, const auto &b) {
        // Origins sort by their ordinal, so reordering the enum changes this order.
        return std::tuple(Ord(a->FOrVerba), a->FCodVerba) < std::tuple(Ord(b->FOrVerba), b->FCodVerba);
    });
}

void TListaVerbasGrid::OrdenaDetalheCompetencia() {
    std::sort(FLista.begin(), FLista.end(), [](const auto &a, const auto &b) {
        // The month is YYYYMM, so numeric order is time order: 202312 comes before 202401.
        return std::tie(a->FReferenciaCalculo, a->FCodVerba) < std::tie(b->FReferenciaCalculo, b->FCodVerba);
    });
}

std::vector<std::string> TListaVerbasGrid::Linhas() const {
    std::vector<std::string> linhas;
    uverbagrid::MontaLinhas(FLista, linhas);
    return linhas;
}

void TListaVerbasGrid::SaveToFile(const std::string &prArquivo) const {
    // Declared outside the try so that the handler can still write the lines built so far.
    std::vector<std::string> linhas;
    auto grava = [&] {
        // Binary mode keeps '\n' as a single byte on Windows, and trunc replaces an earlier file.
        std::ofstream f(prArquivo, std::ios::binary | std::ios::trunc);
        for (const auto &l : linhas)
            f << l << '\n';
    };
    try {
        uverbagrid::MontaLinhas(FLista, linhas);
    } catch (...) {
        // If the third entry fails, the file gets the header and two rows before the same
        // exception is passed on.
        grava();
        throw;
    }
    grava();
}

} // namespace folha
