/*
 * Shows the items of a payroll calculation as a grid, lets the user freeze or type their amounts,
 * and hands them to the calculation events. The main list feeds CarregaGrid, which builds two
 * structures kept in step by row index: FCells with the texts and FObjetos with a private copy of
 * each row's item. Edits go through the Set methods into those copies, so GetListaVerbasGrid has
 * to bring them back into the list before a recalculation or a rebuild. Keys and menu choices lead
 * to CriaEdit and RegraR, which decide whether a field is unfrozen, frozen or just edited, then to
 * SalvaEdit and the F5 handlers. Visao takes a snapshot of cells, styles, editor, totals and menu
 * for display.
 */
#include "screens/controls/StringGrid_Calculo.h"

#include "foundation/uString_JOV.h"
#include "payroll/vacation/uCalculo_ProvisaoFerias.h"
#include "platform/Currency.h"
#include "platform/EnumOrdinal.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uQRH_EMP_TPARCELAMENTOS_ITENSMGR.h"
#include "platform/ombrel/uSalHorEspMGR.h"
#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uVerbasGridMGR.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace folha {

namespace stringgrid_calculo_detail {

// A null item, as on the header or on an INSS band row, is of no type, so callers need no test of
// their own.
bool Tipo(const TVerbaGrid *v, TVerbaProvDesc t) { return v && v->FTipoCodVerba == t; }
// Items of these two types are marked by a blank in the grid: CarregaGrid puts it after the code
// and the amounts and before the description.
bool OutroTipo(const TVerbaGrid &v) {
    return v.FTipoCodVerba == TVerbaProvDesc::vpdOutrosProventos ||
           v.FTipoCodVerba == TVerbaProvDesc::vpdOutrosDescontos;
}
// Whatever is not one of these two types goes to the deductions column in PreencheValores, not
// just the deductions proper.
bool ColunaDeProvento(const TVerbaGrid &v) {
    return v.FTipoCodVerba == TVerbaProvDesc::vpdProvento || v.FTipoCodVerba == TVerbaProvDesc::vpdOutrosProventos;
}
// A text of nothing but blanks becomes empty; blanks on the right stay.
std::string TiraEsquerda(const std::string &s) {
    size_t p = s.find_first_not_of(' ');
    return p == std::string::npos ? std::string() : s.substr(p);
}
//! The one-third of vacation items (normal and paid in double).
bool IsVerbaUmTerco(const std::string &prClassificacao) { return VerbaDeUmTerco(prClassificacao); }
//! A typed number in Brazilian form ("1.234,56", "-5", "12,5"); 0 when it is not one.
double NumeroDigitado(const std::string &prTexto) {
    // The points go first, as thousands separators, and then the comma becomes the decimal point:
    // "1.234,56" turns into "1234.56". A typed point therefore never marks decimals, and "12.5"
    // reads as 125.
    std::string t;
    for (char c : Trim(prTexto))
        if (c != '.')
            t += (c == ',' ? '.' : c);
    auto c = Currency::Parse(t);
    return c ? c->ToDouble() : 0.0;
}
//! The formula without its line breaks.
std::string GetStringSemCaracteresQuebra(const std::string &s) {
    std::string r;
    for (char c : s)
        if (c != '\r' && c != '\n')
            r += c;
    return r;
}
// These are the titles of the widest layout, with the auxiliary reference at index 3.
// AjustaColunas steps over that entry while the column is hidden, so a change of order here has to
// be matched there.
const char *const TitulosColunas[] = {"",          "Códigos",  "Descrições", "Referências auxiliares", "Referências",
                                      "Proventos", "Descontos"};

} // namespace stringgrid_calculo_detail

using namespace stringgrid_calculo_detail;

// The grid is emptied before the menu is built, so the header and one blank row exist from the
// start. The menu depends on the owner's class, which is looked at just this once.
TStringGrid_Calculo::TStringGrid_Calculo(TComponent *prOwner) : TComponent(prOwner) {
    LimpaGrid();
    ConstroiMenu();
}

TStringGrid_Calculo::~TStringGrid_Calculo() = default;

// Gives the item behind a grid row, still owned by the grid. The result is null for the header,
// for a row out of range and for rows without an item, such as the blank row of an empty grid or
// an INSS band; the row queries below rely on that. The pointer dies with the next rebuild.
TVerbaGrid *TStringGrid_Calculo::Objects(int prLinha) const {
    if (prLinha < 1 || prLinha >= int(FObjetos.size()))
        return nullptr;
    return FObjetos[size_t(prLinha)].get();
}

// ExecutaCalculo, CriaEdit and CongelaVerbaZerada test the flag themselves, so refusing a
// calculation does not depend on the state of the menu item.
void TStringGrid_Calculo::SetPodeCalcular(bool prValor) {
    FPodeCalcular = prValor;
    if (TItemMenu *i = FMenuPopup.Item("pmi_Recalc"))
        i->Enabled = prValor;
}

// --- masks -------------------------------------------------------------------------------------------------

std::string TStringGrid_Calculo::GetStrToMascara(double prValor) const {
    // The amount as money with four decimals, then the mask with the grid's decimals.
    return TString_JOV::GetMascara(Currency::FromDouble(prValor), 12, CasasDecimais);
}

std::string TStringGrid_Calculo::GetStrToMascaraHora(double prValor) const {
    // References in hours are kept as hh.mm: 220.30 is 220 hours and 30 minutes.
    long long centesimos = std::llround(std::fabs(prValor) * 100);
    // The amount was rounded to whole hundredths, because a product just below an integer would
    // lose a minute if cut. The sign is written apart: for -0.30 the hours are 0 and could not
    // carry it, yet the text is "-0:30". Two digits are forced for the minutes, so 8.05 gives
    // "8:05".
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%lld:%02lld", prValor < 0 ? "-" : "", centesimos / 100, centesimos % 100);
    return TString_JOV::GetPreencheEsquerda(buf, 12);
}

// --- lists -------------------------------------------------------------------------------------------------

void TStringGrid_Calculo::SetListaVerbasGrid(const TListaVerbasGrid &prLista) {
    // The list is emptied before it is filled, so prLista must not be the grid's own list: it
    // would be empty by the time it is copied.
    FListaVerbasGrid.ClearGeral();
    FListaVerbasGrid.Assign(prLista);
    // Sorting comes before loading because rows follow the order of the list and column 0 shows
    // the position in it.
    FListaVerbasGrid.Ordena();
    CarregaGrid();
}

// Copies what the register knows of an item: texts, types, bases and formulas. Amounts, references
// and freeze flags are not touched; the callers take them from their own rows. It has to run
// before any choice that depends on the type or the class, such as sum or maximum of the
// reference.
void TStringGrid_Calculo::PreencheDoRegistro(TVerbaGrid &v, const TDadosVerba &d) {
    v.FDescVerba = d.DescVer;
    v.FDescReduzidaVerba = d.DescRedVer;
    v.FNaturezaRubrica = d.NaturezaRubrica;
    v.FTipoCodVerba = EnumFromOrdinal<TVerbaProvDesc>(d.TipoCodVer);
    v.FTipoRefVerba = EnumFromOrdinal<TVerbaTipoRef>(d.TipoRefVer);
    v.FClassificacaoVerba = d.ClaVer;
    v.FIncidINSS = EnumFromOrdinal<TVerbaIncidencia>(d.INSSVer);
    v.FIncidFGTS = EnumFromOrdinal<TVerbaIncidencia>(d.FGTSVer);
    v.FIncidIR = EnumFromOrdinal<TVerbaIncidencia>(d.IRVer);
    v.FBaseRais = d.RAISVer;
    v.FIncidSalFam = EnumFromOrdinal<TVerbaBaseSF>(d.BaseSFVer);
    v.FBasePis = d.PISVer;
    v.FBaseVT = d.BaseVTVer;
    v.FBaseHE = d.BaseHEVer;
    v.FMaiorRemuneracao = d.BaseMaiorVer;
    v.FFormRefAux = d.FormRefAuxVer;
    v.FFormReferencia = d.FormRefVer;
    v.FFormValor = d.FormValVer;
    v.FOrdemVerba = d.OrdemVer;
}

// Loads the register entries of the codes found in a dataset, in one query instead of one per row.
// It walks the dataset to its end, so callers must go back with First before reading it. The
// caller owns the result.
std::unique_ptr<TVerbasGridMGR> TStringGrid_Calculo::RegistroDosCodigos(TDAOFactory &prDados) {
    // The codes are the rows' integers: the filter holds nothing but digits and commas.
    std::string codigos;
    for (prDados.First(); !prDados.Eof(); prDados.Next())
        codigos += (codigos.empty() ? "" : ",") + std::to_string(prDados.FN("BDCODVER").AsInteger());
    std::unique_ptr<TVerbasGridMGR> registro(TVerbasGridMGR::CreateMgr(this));
    // Codes 101 and 205 give "BDCODVER in (101,205) ". A code that repeats in the rows repeats in
    // the list, which does not change what the filter selects. An empty dataset passes an empty
    // filter.
    registro->SelectDadosGrid(RefCalculo, codigos.empty() ? "" : "BDCODVER in (" + codigos + ") ");
    return registro;
}

// Fills the main list from a dataset whose references come already grouped, as a sum and as a
// maximum. The register is loaded first since the type and the class of the item decide which of
// the two applies.
void TStringGrid_Calculo::SetListaVerbasGrid(TDAOFactory &prDados) {
    std::unique_ptr<TVerbasGridMGR> registro = RegistroDosCodigos(prDados);
    FListaVerbasGrid.ClearGeral();
    // Not every dataset brings the integral value; the column is looked for once, and without it
    // the field keeps its initial value.
    const bool comIntegral = prDados.FindField("BDVALVI") >= 0;
    for (prDados.First(); !prDados.Eof(); prDados.Next()) {
        TVerbaGrid &v = *FListaVerbasGrid.Add();
        v.FCodVerba = prDados.FN("BDCODVER").AsInteger();
        bool deduzAux = false;
        // A code the register does not have still enters the list with its amounts. Its class
        // stays as Add left it, and the reference rules below then work on that.
        if (registro->SearchVerba(v.FCodVerba)) {
            const auto d = registro->GetDados();
            PreencheDoRegistro(v, *d);
            deduzAux = d->DedFormRefAuxVer;
        }
        // INSS and IRRF, and items whose auxiliary reference is a deduction, add theirs up.
        const std::string cla7 = v.FClassificacaoVerba.substr(0, 7);
        // With class "9.010.0" and rows of 100 and 50, the auxiliary reference is 150; an item of
        // another class that does not deduct it shows 100.
        v.FReferenciaAuxVerba = (cla7 == "9.010.0" || cla7 == "9.010.1" || deduzAux)
                                    ? prDados.FN("BDREFAUXV_SUM").AsFloat()
                                    : prDados.FN("BDREFAUXV_MAX").AsFloat();
        v.FDescFormRefAux = prDados.FN("BDFORMREFAUX").AsString();
        v.FDescFormRef = prDados.FN("BDFORMREF").AsString();
        v.FDescFormVal = prDados.FN("BDFORMVAL").AsString();
        v.FDescCompOrVerba = prDados.FN("BDCOMPESP").AsString();
        v.FOrVerba = EnumFromOrdinal<TOrVerba>(prDados.FN("BDORVERBA").AsInteger());
        // A percentage and an alimony item keep the highest reference of their rows, the others the sum.
        v.FReferenciaVerba = (v.FTipoRefVerba == TVerbaTipoRef::vtfPercentual || v.IsVerbaPensao())
                                 ? prDados.FN("BDREFV_MAX").AsFloat()
                                 : prDados.FN("BDREFV_SUM").AsFloat();
        v.FValorVerba = prDados.FN("BDVALV").AsFloat();
        if (comIntegral)
            v.FValorIntegralVerba = prDados.FN("BDVALVI").AsFloat();
        v.FIgnRefAuxiliarVerba = prDados.FN("BDIGNREFAV").AsBoolean();
        v.FIgnReferenciaVerba = prDados.FN("BDIGNREFV").AsBoolean();
        v.FIgnValorVerba = prDados.FN("BDIGNVALV").AsBoolean();
        v.FAlteracaoInterna = prDados.FN("BDALTINT").AsBoolean();
    }
    FListaVerbasGrid.Ordena();
    CarregaGrid();
}

// These items have no row in the grid, so nothing is rebuilt here. OrigemDasVerbas adds them to
// the items it sends to its window.
void TStringGrid_Calculo::SetListaVerbasNao(const TVerbasCalc &prVerbas) {
    FListaVerbasNaoGrid.Assign(prVerbas);
    FListaVerbasNaoGrid.Ordena();
}

// Brings every row to the current number of columns and writes the titles again. It has to run
// after the auxiliary column is switched or the rows are replaced, since the other methods index
// cells up to ColCount without a test.
void TStringGrid_Calculo::AjustaColunas() {
    for (auto &linha : FCells)
        linha.resize(size_t(ColCount()));
    if (FCells.empty())
        return;
    for (int c = 0; c < ColCount(); ++c) {
        // With the auxiliary column hidden, the titles from column 3 on move one place: column 3
        // takes title 4, "Referências", and column 4 takes title 5, "Proventos".
        int t = (!FStatusRefAux && c >= 3) ? c + 1 : c;
        FCells[0][size_t(c)] = TitulosColunas[t];
    }
}

// Leaves the header and one row without an item, with the cursor on its first cell. The lists are
// not touched, so the next CarregaGrid can bring their items back.
void TStringGrid_Calculo::LimpaGrid() {
    FCells.assign(2, std::vector<std::string>(size_t(ColCount())));
    FObjetos.clear();
    FObjetos.resize(2);
    AjustaColunas();
    // The number also keeps the blank row from passing for a detail row, which fGetEhDetalhe
    // recognises by an empty column 0.
    FCells[1][0] = "1";
    FGridVazio = true;
    FLinhaAtual = FColunaAtual = 1;
}

// The message stands in the description column of a row that has no item, and the grid still
// counts as empty. A later CarregaGrid replaces it.
void TStringGrid_Calculo::GridSemCalculo() {
    LimpaGrid();
    FCells[1][2] = "Sem cálculo";
}

// Rebuilds all rows from the main list and puts the cursor back on the first cell. Edits still
// held by the rows are lost here unless GetListaVerbasGrid copied them to the list beforehand,
// which is why the view switches call it first.
void TStringGrid_Calculo::CarregaGrid() {
    FCategoria102 = false;
    // Finds out whether the highest category recorded up to the calculation month is 102. The flag
    // is reset at each load, so that of the employee shown before does not linger; OnPopup uses it
    // to hide the INSS detail.
    if (Empresa && Colaborador) {
        TSQLMGR::Emprestimo q;
        q->CommandText(
            " select first 1 FGTS.BDCATEGORIAESOCIAL  from QRHF_EMP_TCOLCON_FGTSGPS FGTS  where BDCODEMP = " +
            std::to_string(Empresa) + " and bdcodcol = " + std::to_string(Colaborador) +
            " and bdrefcol <= " + std::to_string(RefCalculo) + " order by  BDCATEGORIAESOCIAL desc");
        q->First();
        if (!q->Eof() && q->FN("BDCATEGORIAESOCIAL").AsInteger() == 102)
            FCategoria102 = true;
    }
    // Amounts of money need decimals: a setting of zero or less is replaced by two before any cell
    // is formatted.
    if (CasasDecimais < 1)
        CasasDecimais = 2;
    // Clearing before the test for an empty list is what leaves the blank grid when there is
    // nothing to show.
    LimpaGrid();
    // The descriptions are changed in the list itself, so this has to come before the loop that
    // copies each item into its row.
    AtualizaDescricoes();
    PreparaINSSDetalhado();
    if (FListaVerbasGrid.Count() == 0)
        return;
    // Starts as the header plus one row for each item, then loses one for each hidden item and
    // gains one for each inserted detail. With 5 items, 2 of them hidden, and 3 detail rows it
    // ends at 6 - 2 + 3 = 7.
    int linhas = FListaVerbasGrid.Count() + 1;
    FCells.assign(size_t(linhas), std::vector<std::string>(size_t(ColCount())));
    FObjetos.clear();
    FObjetos.resize(size_t(linhas));
    AjustaColunas();
    int linha = 1;
    for (int i = 0; i < FListaVerbasGrid.Count(); ++i) {
        TVerbaGrid &v = *FListaVerbasGrid.Get(i);
        // An item of this class whose value is 0 but whose integral value is negative takes the
        // integral one: 0 and -50 show as -50. It is done before the test for zero, which would
        // otherwise hide the item, and it changes the list as well as the row.
        if (v.FValorVerba == 0 && v.FValorIntegralVerba < 0 && ComparaClassificacoes(v.FClassificacaoVerba, "0.601"))
            v.FValorVerba = v.FValorIntegralVerba;
        if (!FVerbasZeradas && v.FValorVerba == 0) {
            --linhas; // hidden: its number is skipped, so the positions keep their gaps
            continue;
        }
        FGridVazio = false;
        const std::string sufixo = OutroTipo(v) ? " " : "";
        // The row gets a copy of its own. What the user edits stays apart from the list until
        // GetListaVerbasGrid runs, and deleting a list entry leaves no row pointing at freed
        // memory.
        auto copia = std::make_unique<TVerbaGrid>();
        copia->Assign(v);
        auto &cel = FCells[size_t(linha)];
        cel[0] = std::to_string(i + 1);
        cel[1] = std::to_string(v.FCodVerba) + sufixo;
        cel[2] = sufixo + v.FDescVerba;
        PreencheValores(cel, v, v, sufixo);
        FObjetos[size_t(linha)] = std::move(copia);
        ++linha;
        // The call inserts rows into FCells and may move its storage, so the reference cel must
        // not be used after it. It advances linha past the rows it adds and raises linhas by as
        // many.
        InsereDetalhes(v, sufixo, linha, linhas);
        // The INSS band rows under the item whose breakdown it is: they own no item.
        auto d = FDetalheINSS.find(std::to_string(v.FCodVerba));
        if (FStatusDetalheINSS && d != FDetalheINSS.end())
            for (auto &faixa : AtualizaINSSDetalhado(d->second, sufixo)) {
                FCells.insert(FCells.begin() + linha, std::move(faixa));
                // The null entry keeps both vectors aligned. It also keeps the band out of the
                // totals and out of GetListaVerbasGrid, which skip rows without an item.
                FObjetos.insert(FObjetos.begin() + linha, nullptr);
                ++linha;
                ++linhas;
            }
    }
    if (linhas < 2) { // every item hidden: the empty grid keeps its one row
        LimpaGrid();
        return;
    }
    // The vectors were made for all items, so the places of the hidden ones are left over at the
    // end, after the filled rows. Cutting both to the same count removes them.
    FCells.resize(size_t(linhas));
    FObjetos.resize(size_t(linhas));
    FLinhaAtual = FColunaAtual = 1;
    MostraFormula();
}

// Fills the reference and amount cells of one row. The amounts and the column come from n, while
// the format of the reference comes from item: for a detail row that is the parent, so its hours
// or percentages look like those of the row above. The caller passes the same item twice for an
// ordinary row.
void TStringGrid_Calculo::PreencheValores(std::vector<std::string> &cel, const TVerbaGrid &n, const TVerbaGrid &item,
                                          const std::string &sufixo) const {
    const int colRef = getPosColRef_Verba(), colProv = getPosProv_Verba(), colDesc = getPosDesc_Verba();
    // Column 3 is the auxiliary reference just while that column is shown; otherwise the reference
    // has that place and is written below. A zero is left blank.
    if (FStatusRefAux)
        cel[3] = n.FReferenciaAuxVerba != 0 ? GetStrToMascara(n.FReferenciaAuxVerba) + sufixo : "";
    // A reference of 220.30 in hours shows as "220:30". A percentage is trimmed before the "%" is
    // added, so it loses the fill on the left that the other forms keep.
    if (n.FReferenciaVerba == 0)
        cel[size_t(colRef)] = "";
    else if (item.FTipoRefVerba == TVerbaTipoRef::vtfHora || item.ClaVer("0.855.0"))
        cel[size_t(colRef)] = GetStrToMascaraHora(n.FReferenciaVerba) + sufixo;
    else if (item.FTipoRefVerba == TVerbaTipoRef::vtfPercentual)
        cel[size_t(colRef)] = Trim(GetStrToMascara(n.FReferenciaVerba)) + "%" + sufixo;
    else
        cel[size_t(colRef)] = GetStrToMascara(n.FReferenciaVerba) + sufixo;
    // Both cells are cleared, so a zero item shown on request has no figure in either column.
    if (n.FValorVerba == 0) {
        cel[size_t(colProv)] = cel[size_t(colDesc)] = "";
        return;
    }
    // For class 0.855.0 the value itself is kept in hours and minutes, so it takes the same form
    // as its reference.
    const std::string texto =
        (n.ClaVer("0.855.0") ? GetStrToMascaraHora(n.FValorVerba) : GetStrToMascara(n.FValorVerba)) + sufixo;
    // The amount goes to one column and the other is cleared, so a row never shows the same value
    // as both earning and deduction.
    cel[size_t(ColunaDeProvento(n) ? colProv : colDesc)] = texto;
    cel[size_t(ColunaDeProvento(n) ? colDesc : colProv)] = "";
}

// Adds the detail rows of an item right below it, from the list of the view in use. The plain
// detail comes first in the choice, and with both views off nothing is added. Both counters are
// references: linha leaves pointing to the row after the last detail, where the next item or the
// INSS bands go.
void TStringGrid_Calculo::InsereDetalhes(const TVerbaGrid &prItem, const std::string &sufixo, int &linha, int &linhas) {
    const TListaVerbasGrid *lista = FStatusDetalhe              ? &FListaVerbasGridDetalhe
                                    : FStatusDetalheCompetencia ? &FListaVerbasGridDetalheCompetencia
                                                                : nullptr;
    if (!lista)
        return;
    for (const auto &e : *lista) {
        if (e->FCodVerba != prItem.FCodVerba)
            continue;
        // Columns 0 and 1 stay empty: that is how a detail row is told from an item's.
        std::vector<std::string> cel(static_cast<size_t>(ColCount()));
        // Six blanks for each level: a detail of level 2 starts after twelve.
        cel[2] = std::string(size_t(6 * e->GetNivelDet()), ' ') + Trim(e->FDetalheVerba);
        PreencheValores(cel, *e, prItem, sufixo);
        auto copia = std::make_unique<TVerbaGrid>();
        copia->Assign(*e);
        FCells.insert(FCells.begin() + linha, std::move(cel));
        FObjetos.insert(FObjetos.begin() + linha, std::move(copia));
        ++linha;
        ++linhas;
    }
}

// Replaces "1/3" in both descriptions when the auxiliary reference holds another rate. The rate is
// cut, not rounded, to two decimals: 33.3333 becomes 33.33 and keeps the text, while 50 puts its
// percentage there. The auxiliary reference must already be set.
void TStringGrid_Calculo::DescricaoUmTerco(TVerbaGrid &v) {
    // A third at another rate than a third says its rate in place of "1/3".
    if (std::trunc(v.FReferenciaAuxVerba * 100) / 100 == 33.33)
        return;
    const std::string pct = Trim(TString_JOV::GetMascara(v.FReferenciaAuxVerba, 12, 2)) + "%";
    v.FDescVerba = StringReplace(v.FDescVerba, "1/3", pct);
    v.FDescReduzidaVerba = StringReplace(v.FDescReduzidaVerba, "1/3", pct);
}

// Adjusts the descriptions of the main list, each item by the first rule that fits: the third of
// vacation, then the instalment, then the special hourly salary. An item with an instalment is not
// looked up among the salaries.
void TStringGrid_Calculo::AtualizaDescricoes() {
    // The instalment of the month of each instalment plan or payroll loan of the employee, by item, and
    // the special hourly salaries the employee is paid by.
    std::unique_ptr<TSalHorEspMGR> salarios(TSalHorEspMGR::CreateMgr(this));
    std::unique_ptr<TQRH_EMP_TPARCELAMENTOS_ITENSMGR> parcelas(TQRH_EMP_TPARCELAMENTOS_ITENSMGR::CreateMgr(this));
    if (Empresa && Colaborador) {
        salarios->Select_StringGrid(Empresa);
        parcelas->SelectStringGrid(Empresa, Colaborador, RefCalculo);
    }
    for (int i = 0; i < FListaVerbasGrid.Count(); ++i) {
        TVerbaGrid &v = *FListaVerbasGrid.Get(i);
        if (IsVerbaUmTerco(v.FClassificacaoVerba)) {
            DescricaoUmTerco(v);
        } else if (parcelas->SearchVerba(v.FCodVerba)) {
            // The instalment is added just when the text does not have it yet. The method runs
            // over the same list at each rebuild, and switching a view back and forth would
            // otherwise append it again every time.
            const std::string parcela = parcelas->TextoParcela();
            for (std::string *d : {&v.FDescVerba, &v.FDescReduzidaVerba})
                if (d->find(parcela) == std::string::npos)
                    *d += " " + parcela;
        } else if (salarios->SearchVerbaColaborador(Empresa, Colaborador, v.FCodVerba)) {
            // Another employee's special salary on the same item is not this one's.
            v.FDescVerba = v.FDescReduzidaVerba = salarios->GetDESCSHE();
        }
    }
}

// Brings the rows back into the main list, with what was typed or frozen in them, and returns that
// list. Detail rows are left out because they break down an item already counted, and INSS bands
// because they have no item. The result is the grid's own list, not a copy: later loads and
// deletions change it under whoever holds it.
TListaVerbasGrid &TStringGrid_Calculo::GetListaVerbasGrid() {
    using T = TTipoCalculoRH;
    // For these calculation types the list is emptied with ClearGeral, for the others with Clear;
    // the lookup by code in the loop covers entries that are still there.
    if (TipoCalculo == T::tcalcAdianta13 || TipoCalculo == T::tcalc13Salario || TipoCalculo == T::tcalcComplemento13 ||
        TipoCalculo == T::tcalcFerias || TipoCalculo == T::tcalcRescisao)
        FListaVerbasGrid.ClearGeral();
    else
        FListaVerbasGrid.Clear();
    for (int r = 1; r < RowCount(); ++r) {
        const TVerbaGrid *obj = Objects(r);
        if (!obj || obj->FCodVerba == 0 || fGetEhDetalhe(r) || fGetEhDetalheCompetencia(r))
            continue;
        // An entry with the same code is overwritten instead of added, so one code does not end up
        // twice in the list.
        TVerbaGrid *item = FListaVerbasGrid.GetVerba(obj->FCodVerba);
        if (!item)
            item = FListaVerbasGrid.Add();
        item->Assign(*obj);
    }
    return FListaVerbasGrid;
}

// The totals are summed in cents: a sum of doubles drifts (0.1 + 0.2) and a footer must equal the payslip.
double TStringGrid_Calculo::SomaLinhas(bool prProventos) const {
    // Detail rows repeat the amount of their item in parts. Counting an item of 100 together with
    // its details of 60 and 40 would give 200.
    Currency total;
    for (int r = 1; r < RowCount(); ++r)
        if (const TVerbaGrid *v = Objects(r); v && (prProventos ? v->GetProvento() : v->GetDesconto()) &&
                                              !fGetEhDetalhe(r) && !fGetEhDetalheCompetencia(r))
            total += Currency::FromDouble(v->FValorVerba);
    return total.ToDouble();
}

double TStringGrid_Calculo::GetTotalProventos() const { return SomaLinhas(true); }
double TStringGrid_Calculo::GetTotalDescontos() const { return SomaLinhas(false); }

// The index is a position in the lists, counted from 0. It is not a grid row: those start at 1 and
// shift with hidden items and detail rows.
void TStringGrid_Calculo::Delete(int prIndex) {
    // The detail and competence lists are usually shorter than the main one: an index past their end
    // is not theirs, and the main list's item must still go.
    for (TListaVerbasGrid *l : {&FListaVerbasGrid, &FListaVerbasGridDetalhe, &FListaVerbasGridDetalheCompetencia})
        if (prIndex >= 0 && prIndex < l->Count())
            l->Delete(prIndex); // the lists own their entries here: the one taken out is freed
    CarregaGrid();
}

void TStringGrid_Calculo::Delete(const TVerbaGrid &prVerba) {
    // The argument may be an entry of one of these lists, or the copy held by a row. The first
    // deletion could free it while the other two still need its data, so they all work from a
    // local copy.
    const TVerbaGrid copia = [&] {
        TVerbaGrid c;
        c.Assign(prVerba);
        return c;
    }();
    FListaVerbasGrid.Delete(copia);
    FListaVerbasGridDetalhe.Delete(copia);
    FListaVerbasGridDetalheCompetencia.Delete(copia);
    CarregaGrid();
}

// --- cells and drawing ------------------------------------------------------------------------------------

void TStringGrid_Calculo::SetCelulaAtual(int prLinha, int prColuna) {
    // A cell out of range leaves the cursor where it was. The header row and the number column are
    // refused too, so the current row is never 0.
    if (prLinha < 1 || prLinha >= RowCount() || prColuna < 1 || prColuna >= ColCount())
        return;
    FLinhaAtual = prLinha;
    FColunaAtual = prColuna;
    MostraFormula();
}

// The description column does not keep the cursor: a click there carries it across to the other
// side. Coming from column 1 it goes to 3, and from column 3 or beyond it goes to 1.
void TStringGrid_Calculo::Click(int prLinha, int prColuna) {
    // Read before the move, because SetCelulaAtual overwrites it and the direction depends on it.
    int anterior = FColunaAtual;
    SetCelulaAtual(prLinha, prColuna);
    if (FColunaAtual == 2)
        SetCelulaAtual(FLinhaAtual, anterior < 2 ? 3 : 1);
}

// Gives the style names of one cell, in the order they are to be applied. Selection and header
// cells return early, so the colours by type and the freeze backgrounds reach just the remaining
// cells.
std::vector<std::string> TStringGrid_Calculo::MostraDados(int prLinha, int prColuna) const {
    std::vector<std::string> estilo;
    const bool selecionada = prLinha == FLinhaAtual && prColuna == FColunaAtual;
    if (selecionada) {
        estilo = {"celula-selecionada", "negrito"};
    }
    if (FGridVazio && prLinha == 1 && prColuna == 1)
        return estilo;
    if (prLinha == 0 || prColuna == 0) {
        estilo.push_back("cabecalho");
        if (prColuna != 2)
            estilo.push_back("direita");
        return estilo;
    }
    if (prColuna != 2)
        estilo.push_back("direita");
    // The selected cell keeps its own look and takes neither the colour of the item nor a freeze
    // background.
    if (selecionada)
        return estilo;
    // Detail rows are tested first: they hold an earning or a deduction too and would otherwise be
    // styled like the item above them.
    const TVerbaGrid *v = Objects(prLinha);
    if (fGetEhDetalhe(prLinha) || fGetEhDetalheCompetencia(prLinha))
        estilo.push_back("detalhe");
    else if (Tipo(v, TVerbaProvDesc::vpdProvento))
        estilo.push_back("provento");
    else if (Tipo(v, TVerbaProvDesc::vpdDesconto))
        estilo.push_back("desconto");
    else if (v && OutroTipo(*v))
        estilo.push_back("italico");
    // One brush: each later rule overrides the earlier.
    std::string fundo;
    if (v) {
        // A frozen field colours the whole row, with a stronger mark on its own column: the same
        // flag gives one colour to the cell and another to its neighbours.
        auto congelado = [&](bool prFlag, int prCol) {
            if (prFlag)
                fundo = prColuna == prCol ? ColorScheme.GetCampoCongelado() : ColorScheme.GetLinhaCongelada();
        };
        if (v->FAlteracaoInterna)
            fundo = ColorScheme.GetLinhaAlteradaInterna();
        // With the auxiliary column hidden there is no cell of its own to mark, and column 3 holds
        // the reference; the freeze then shows on the row alone.
        if (FStatusRefAux)
            congelado(v->FIgnRefAuxiliarVerba, 3);
        else if (v->FIgnRefAuxiliarVerba)
            fundo = ColorScheme.GetLinhaCongelada();
        congelado(v->FIgnReferenciaVerba, getPosColRef_Verba());
        if (v->GetProvento())
            congelado(v->FIgnValorVerba, getPosProv_Verba());
        else if (v->GetDesconto())
            congelado(v->FIgnValorVerba, getPosDesc_Verba());
    }
    // Comes last so that the current row stands out even when it is frozen or altered.
    if (prLinha == FLinhaAtual && !FGridVazio)
        fundo = ColorScheme.GetLinhaSelecionada();
    if (!fundo.empty())
        estilo.push_back(fundo);
    return estilo;
}

// Shows in the panel the formula behind the current cell, with its description as the hint. Cells
// without a formula of their own, such as the code, or the deductions column of an earning, clear
// the panel. Without a panel nothing happens.
void TStringGrid_Calculo::MostraFormula() {
    if (!PanelFormula)
        return;
    PanelFormula->AlinhadoEsquerda = true;
    PanelFormula->ShowHint = true;
    const int r = FLinhaAtual, c = FColunaAtual;
    const TVerbaGrid *v = Objects(r);
    std::string texto, dica;
    bool mostra = true;
    if (v && FStatusRefAux && c == 3) {
        texto = v->FFormRefAux;
        dica = v->FDescFormRefAux;
    } else if (v && c == getPosColRef_Verba()) {
        texto = v->FFormReferencia;
        dica = v->FDescFormRef;
    } else if (v && ((c == getPosProv_Verba() && v->GetProvento()) || (c == getPosDesc_Verba() && v->GetDesconto()))) {
        texto = v->FFormValor;
        dica = v->FDescFormVal;
    } else
        mostra = false;
    // The formula may span several lines in the register, but the caption has one, so the breaks
    // are taken out here; the formula in the item keeps them.
    PanelFormula->Caption = mostra ? Trim(GetStringSemCaracteresQuebra(texto)) : "";
    PanelFormula->Hint = mostra ? Trim(dica) + "|" : "";
}

// Builds a self-contained copy of what the grid shows, for drawing. It reads cells and items
// without changing them, so it can be asked for at any time, even with the editor open.
TGradeVisao TStringGrid_Calculo::Visao() const {
    TGradeVisao g;
    for (int c = 0; c < ColCount(); ++c)
        g.colunas.push_back({FCells[0][size_t(c)], MostraDados(0, c)});
    std::map<int, int> detalhes; // the detail rows of each item so far: "d1010.2" is its second
    for (int r = 1; r < RowCount(); ++r) {
        TLinhaVisao l;
        const TVerbaGrid *v = Objects(r);
        // The keys name a row by its content: item 1010 is "v1010" wherever it stands, and its
        // second detail is "d1010.2". Rows without an item have just their position, as in "r3".
        if (v && (fGetEhDetalhe(r) || fGetEhDetalheCompetencia(r)))
            l.chave = "d" + std::to_string(v->FCodVerba) + "." + std::to_string(++detalhes[v->FCodVerba]);
        else
            l.chave = v ? "v" + std::to_string(v->FCodVerba) : "r" + std::to_string(r);
        for (int c = 0; c < ColCount(); ++c)
            // The numbers are right-aligned by their style: their fill to the mask's width goes; the
            // blank before an other item's description stays.
            l.celulas.push_back({c == 2 ? FCells[size_t(r)][size_t(c)] : TiraEsquerda(FCells[size_t(r)][size_t(c)]),
                                 MostraDados(r, c)});
        g.linhas.push_back(std::move(l));
    }
    g.linhaAtual = FLinhaAtual;
    g.colunaAtual = FColunaAtual;
    g.editando = FEstaEditando;
    if (FComponenteAtual)
        g.editor = *FComponenteAtual;
    // The footer has a cell for each column, blank except for the two totals. They are summed from
    // the rows at this moment, so an amount just typed is counted before any recalculation.
    g.rodape.assign(size_t(ColCount()), {});
    g.rodape[size_t(getPosProv_Verba())] = {Trim(GetStrToMascara(GetTotalProventos())),
                                            {"total", "provento", "direita"}};
    g.rodape[size_t(getPosDesc_Verba())] = {Trim(GetStrToMascara(GetTotalDescontos())),
                                            {"total", "desconto", "direita"}};
    g.menu = FMenuPopup.Itens;
    return g;
}

// --- row queries and setters ------------------------------------------------------------------------------

int TStringGrid_Calculo::fGetCodVerba(int r) const { return Objects(r) ? Objects(r)->FCodVerba : 0; }
// This and the other row queries accept any row number: without an item they answer with an empty
// text, zero or false.
std::string TStringGrid_Calculo::fGetClaVerba(int r) const { return Objects(r) ? Objects(r)->FClassificacaoVerba : ""; }
double TStringGrid_Calculo::fGetRefAuxVerba(int r) const { return Objects(r) ? Objects(r)->FReferenciaAuxVerba : 0; }
double TStringGrid_Calculo::fGetRefVerba(int r) const { return Objects(r) ? Objects(r)->FReferenciaVerba : 0; }
// The earning and the deduction of a row are the same field, so this and the next method return
// the same amount whatever the type. The column the value belongs to has to be decided by the
// type.
double TStringGrid_Calculo::fGetProvVerba(int r) const { return Objects(r) ? Objects(r)->FValorVerba : 0; }
double TStringGrid_Calculo::fGetDescVerba(int r) const { return Objects(r) ? Objects(r)->FValorVerba : 0; }
bool TStringGrid_Calculo::fGetIgnRefAuxiliar(int r) const { return Objects(r) && Objects(r)->FIgnRefAuxiliarVerba; }
bool TStringGrid_Calculo::fGetIgnReferencia(int r) const { return Objects(r) && Objects(r)->FIgnReferenciaVerba; }
bool TStringGrid_Calculo::fGetIgnValor(int r) const { return Objects(r) && Objects(r)->FIgnValorVerba; }
bool TStringGrid_Calculo::fGetAlteradaInterna(int r) const { return Objects(r) && Objects(r)->FAlteracaoInterna; }
// A plain detail is known by its empty number cell, and just while that view is on. The test reads
// the flag, so the rows must be read back before the flag is changed.
bool TStringGrid_Calculo::fGetEhDetalhe(int r) const {
    return FStatusDetalhe && r >= 1 && r < RowCount() && FCells[size_t(r)][0].empty();
}
// A competence row is known by the mark its item got when the list was loaded, not by its cells,
// so the mark has to survive each copy of the item.
bool TStringGrid_Calculo::fGetEhDetalheCompetencia(int r) const {
    return FStatusDetalheCompetencia && Objects(r) && Objects(r)->FDetalheCompetencia;
}
// These four compare the exact type. An item of the "Outros" types is thus neither earning nor
// deduction here, and CriaEdit opens no editor on its value.
bool TStringGrid_Calculo::fProvento(int r) const { return Tipo(Objects(r), TVerbaProvDesc::vpdProvento); }
bool TStringGrid_Calculo::fDesconto(int r) const { return Tipo(Objects(r), TVerbaProvDesc::vpdDesconto); }
bool TStringGrid_Calculo::fOutrosProvento(int r) const { return Tipo(Objects(r), TVerbaProvDesc::vpdOutrosProventos); }
bool TStringGrid_Calculo::fOutrosDesconto(int r) const { return Tipo(Objects(r), TVerbaProvDesc::vpdOutrosDescontos); }
bool TStringGrid_Calculo::fVerbaAutomatica(int r) const {
    // The automatic items (INSS, IRRF, FGTS and the other items the calculation makes by itself) are the
    // classes of the first level "9".
    return Objects(r) && ClaVerNivel(Objects(r)->FClassificacaoVerba, 1) == "9";
}
std::string TStringGrid_Calculo::fFormulaRefAuxiliar(int r) const {
    return Objects(r) ? Trim(Objects(r)->FFormRefAux) : "";
}
std::string TStringGrid_Calculo::fFormulaReferencia(int r) const {
    return Objects(r) ? Trim(Objects(r)->FFormReferencia) : "";
}
std::string TStringGrid_Calculo::fFormulaValor(int r) const { return Objects(r) ? Trim(Objects(r)->FFormValor) : ""; }
std::string TStringGrid_Calculo::fDescFormulaRefAuxiliar(int r) const {
    return Objects(r) ? Trim(Objects(r)->FDescFormRefAux) : "";
}
std::string TStringGrid_Calculo::fDescFormulaReferencia(int r) const {
    return Objects(r) ? Trim(Objects(r)->FDescFormRef) : "";
}
std::string TStringGrid_Calculo::fDescFormulaValor(int r) const {
    return Objects(r) ? Trim(Objects(r)->FDescFormVal) : "";
}

// Tells whether the formula column prColuna is filled in the record the item came from. The row
// must have an item, as v is used without a test; the three callers check that first.
bool TStringGrid_Calculo::PossuiFormulaRegistro(int r, const char *prColuna) const {
    // The item's own formula may have been dropped from the list: the one of the level it came from
    // (company, employee, union, termination reason, cost centre, job function), in force in the month,
    // else the register's. The filters are written from the integers of the grid.
    const TVerbaGrid *v = Objects(r);
    const std::string e = std::to_string(Empresa), c = std::to_string(Colaborador), cod = std::to_string(v->FCodVerba);
    // The text closes a parenthesis it does not open: each use follows a "(select ..." that it
    // completes with the company and the employee.
    const std::string doColaborador = " where bdcodemp = " + e + " and bdcodcol = " + c + ")";
    std::unique_ptr<TVerbasGridMGR> m(TVerbasGridMGR::CreateMgr(FormDoGrid()));
    switch (v->FOrVerba) {
    case TOrVerba::tovEmp:
        m->SelectDadosVerbaEmp(RefCalculo, " BDCODEMP = " + e + " and " + " BDCODVER = " + cod);
        break;
    case TOrVerba::tovCol:
        m->SelectDadosVerbaCol(RefCalculo,
                               " BDCODEMP = " + e + " and " + " BDCODCOL = " + c + " and " + " BDCODVER = " + cod);
        break;
    case TOrVerba::tovSind:
        m->SelectDadosVerbaSind(RefCalculo, " BDCODSINTRAB = (select coalesce(bdcodsintrab, 0) bdcodsintrab from "
                                            "vw_qrh_emp_tcol_vinc" +
                                                doColaborador + " and " + " BDCODVER = " + cod);
        break;
    case TOrVerba::tovPRes:
        m->SelectDadosVerbaPRes(RefCalculo, " BDCODPRES = (select coalesce(bdcodpres, 0) bdcodpres from "
                                            "qrh_emp_trescisao" +
                                                doColaborador + " and " + " BDCODVER = " + cod);
        break;
    // The key here is a pair, centre and type, so the closing text is used twice, once for each
    // subselect. The job function case below works in the same way.
    case TOrVerba::tovCC:
        m->SelectDadosVerbaCC(RefCalculo, " BDCODCENTRO = (select bdcodcentro from vw_qrhf_emp_tprepfn_atu" +
                                              doColaborador + " and " +
                                              " BDCODTPCC = (select bdcodtpcc from vw_qrhf_emp_tprepfn_atu" +
                                              doColaborador + " and " + " BDCODVER = " + cod);
        break;
    case TOrVerba::tovFuc:
        m->SelectDadosVerbaFuc(RefCalculo, " BDCODPLAFUC = (select bdcodplafuc from vw_tcolcon_vincdia" +
                                               doColaborador + " and " +
                                               " BDCODTFUC = (select bdcodtfuc from vw_tcolcon_vincdia" +
                                               doColaborador + " and " + " BDCODVER = " + cod);
        break;
    case TOrVerba::tovPlanLanc:
    case TOrVerba::tovPlanLancValor:
        m->SelectDadosVerbaPlaLanc(RefCalculo,
                                   " BDCODEMP = " + e + " and " + " BDCODCOL = " + c + " and " + " BDCODVER = " + cod);
        break;
    // Any other origin, including a value that matches none of the cases, is answered by the
    // register.
    default:
        m->SelectDadosGrid(RefCalculo, "BDCODVER = " + cod + " ");
        break;
    }
    m->First();
    return !m->Eof() && !Trim(m->FN(prColuna).AsString()).empty();
}

// The row's own formula is tested first, and the database is asked just when it is blank. The two
// methods below do the same for their fields.
bool TStringGrid_Calculo::fPossuiFormulaRefAuxiliar(int r) const {
    return Objects(r) && (!fFormulaRefAuxiliar(r).empty() || PossuiFormulaRegistro(r, "BDFORMREFAUXVER"));
}
bool TStringGrid_Calculo::fPossuiFormulaReferencia(int r) const {
    return Objects(r) && (!fFormulaReferencia(r).empty() || PossuiFormulaRegistro(r, "BDFORMREFVER"));
}
bool TStringGrid_Calculo::fPossuiFormulaValor(int r) const {
    return Objects(r) && (!fFormulaValor(r).empty() || PossuiFormulaRegistro(r, "BDFORMVALVER"));
}
// With CodAcConv at 1 or more, editing is restricted to the competence rows; below 1 this test
// lets any row through.
bool TStringGrid_Calculo::DeveCriarEditComplementarADC(int r) const {
    return CodAcConv < 1 || fGetEhDetalheCompetencia(r);
}

// Changes the item and its cell together, so the rebuild and the screen agree. FAlterouCalculo is
// raised on a real change and never lowered here, so saving the same amount again leaves it as it
// was.
void TStringGrid_Calculo::SetRefAuxiliar(int r, double prValor) {
    TVerbaGrid *v = Objects(r);
    if (!v)
        return;
    if (v->FReferenciaAuxVerba != prValor)
        FAlterouCalculo = true;
    v->FReferenciaAuxVerba = prValor;
    if (CasasDecimais < 0)
        CasasDecimais = 0;
    // The test matters: with the auxiliary column hidden, column 3 holds the reference, and
    // writing here would overwrite it.
    if (FStatusRefAux)
        FCells[size_t(r)][3] = GetStrToMascara(prValor);
}
void TStringGrid_Calculo::SetReferencia(int r, double prValor) {
    TVerbaGrid *v = Objects(r);
    if (!v)
        return;
    if (v->FReferenciaVerba != prValor)
        FAlterouCalculo = true;
    v->FReferenciaVerba = prValor;
    if (CasasDecimais < 0)
        CasasDecimais = 0;
    // The position is asked for on each call because it moves with the auxiliary column.
    FCells[size_t(r)][size_t(getPosColRef_Verba())] = GetStrToMascara(prValor);
}
void TStringGrid_Calculo::SetValor(int r, double prValor) {
    TVerbaGrid *v = Objects(r);
    if (!v)
        return;
    if (v->FValorVerba != prValor)
        FAlterouCalculo = true;
    v->FValorVerba = prValor;
    // An amount needs at least one decimal, otherwise two are used; the reference setters above
    // accept zero decimals.
    if (CasasDecimais < 1)
        CasasDecimais = 2;
    // Just the column of the item's type is written. An item that answers to neither test has its
    // value changed while its cells stay as they are.
    if (v->GetProvento())
        FCells[size_t(r)][size_t(getPosProv_Verba())] = GetStrToMascara(prValor);
    else if (v->GetDesconto())
        FCells[size_t(r)][size_t(getPosDesc_Verba())] = GetStrToMascara(prValor);
}
// The freeze setters change no text: MostraDados takes the colours from the flags at the next
// drawing. Like the amounts, they mark the calculation as altered just when the flag really
// changes.
void TStringGrid_Calculo::SetIgnRefAuxiliar(int r, bool b) {
    if (TVerbaGrid *v = Objects(r)) {
        FAlterouCalculo = FAlterouCalculo || v->FIgnRefAuxiliarVerba != b;
        v->FIgnRefAuxiliarVerba = b;
    }
}
void TStringGrid_Calculo::SetIgnReferencia(int r, bool b) {
    if (TVerbaGrid *v = Objects(r)) {
        FAlterouCalculo = FAlterouCalculo || v->FIgnReferenciaVerba != b;
        v->FIgnReferenciaVerba = b;
    }
}
void TStringGrid_Calculo::SetIgnValor(int r, bool b) {
    if (TVerbaGrid *v = Objects(r)) {
        FAlterouCalculo = FAlterouCalculo || v->FIgnValorVerba != b;
        v->FIgnValorVerba = b;
    }
}
void TStringGrid_Calculo::SetAlteradaInterna(int r, bool b) {
    if (TVerbaGrid *v = Objects(r)) {
        FAlterouCalculo = FAlterouCalculo || v->FAlteracaoInterna != b;
        v->FAlteracaoInterna = b;
    }
}

// --- permissions ------------------------------------------------------------------------------------------

TComponent *TStringGrid_Calculo::FormDoGrid() const { return TelaDe(Owner()); }

// The screen whose name is used for permissions: the one set explicitly, which serves a grid
// living inside another window, or else the owner. The result is null when the owner is not a
// screen.
TTela *TStringGrid_Calculo::FormPrivilegio() const {
    if (PrivilegioForm)
        return PrivilegioForm;
    return dynamic_cast<TTela *>(Owner());
}

// Tells whether the user may freeze items, and shows the refusal itself, so callers simply leave.
// Without a screen to check against, the answer is yes. The next two methods follow the same
// pattern.
bool TStringGrid_Calculo::TemPermissaoCongelar() const {
    TTela *f = FormPrivilegio();
    if (!f || TPermissaoUtil::getParamBool(f->ClassName(), "Congelar verbas", true))
        return true;
    MessageDlgJOV(WP_NOMEUSUARIO() + ", você não tem permissão para congelar verbas do cálculo",
                  TTipoMensagem::tmAtencao);
    return false;
}

bool TStringGrid_Calculo::TemPermissaoDesCongelar() const {
    TTela *f = FormPrivilegio();
    if (!f || TPermissaoUtil::getParamBool(f->ClassName(), "Descongelar verbas", true))
        return true;
    MessageDlgJOV(WP_NOMEUSUARIO() + ", você não tem permissão para descongelar verbas do cálculo",
                  TTipoMensagem::tmAtencao);
    return false;
}

bool TStringGrid_Calculo::TemPermissaoCongelarDescongelar() const {
    TTela *f = FormPrivilegio();
    // Either of the two permissions is enough here; the message appears just when both are
    // missing.
    if (!f || TPermissaoUtil::getParamBool(f->ClassName(), "Congelar verbas", true) ||
        TPermissaoUtil::getParamBool(f->ClassName(), "Descongelar verbas", true))
        return true;
    MessageDlgJOV(WP_NOMEUSUARIO() + ", você não tem permissão para congelar nem descongelar verbas do cálculo",
                  TTipoMensagem::tmAtencao);
    return false;
}

// Looks at the list, not at the rows: a field frozen in the grid counts after GetListaVerbasGrid
// has copied it back.
bool TStringGrid_Calculo::TemVerbasCongeladasNoCalculo() const {
    for (const auto &v : FListaVerbasGrid)
        if (v->FIgnRefAuxiliarVerba || v->FIgnReferenciaVerba || v->FIgnValorVerba)
            return true;
    return false;
}

// --- calculation events -----------------------------------------------------------------------------------

void TStringGrid_Calculo::ExecutaCalculo(const TOnExecuteCalc &prEvento) {
    // Manual entry, a blocked grid or an event without a handler all end here, before the list is
    // rebuilt and without marking the calculation as altered.
    if (LancamentoManual || !FPodeCalcular || !prEvento)
        return;
    // The handler receives the list just rebuilt from the rows, so typed amounts and freezes take
    // part in the calculation.
    prEvento(*this, GetListaVerbasGrid());
    FAlterouCalculo = true;
}

// The two flags are set before the event for the handler to read. They keep these values even when
// ExecutaCalculo refuses to run.
void TStringGrid_Calculo::ExecuteF5() {
    CarregaFormulasVerbas = true;
    ExecutarSemComplemento = false;
    ExecutaCalculo(OnF5);
}

void TStringGrid_Calculo::ExecuteCtrlF5() {
    CarregaFormulasVerbas = true;
    ExecutarSemComplemento = false;
    ExecutaCalculo(OnCtrlF5);
}

// Uses the same handler as Ctrl+F5; the difference reaches it through ExecutarSemComplemento,
// which has to be set before the call.
void TStringGrid_Calculo::ExecuteCtrlF11() {
    CarregaFormulasVerbas = true;
    ExecutarSemComplemento = true;
    ExecutaCalculo(OnCtrlF5);
}

void TStringGrid_Calculo::ExecuteShiftF5() {
    CarregaFormulasVerbas = true;
    ExecutarSemComplemento = false;
    // The permission is asked first, so a user without it sees the message even when the grid
    // could not calculate anyway.
    if (TemPermissaoCongelarDescongelar() && !LancamentoManual && FPodeCalcular)
        TPackagesUtil::CarregaFormParamsObj("TfrAjusteManualCalculo", Owner(),
                                            {static_cast<TComponent *>(this), Owner()});
}

// --- keys and the editor ----------------------------------------------------------------------------------

void TStringGrid_Calculo::KeyDown(int k, int shift) {
    using namespace teclas;
    // The digit that opens an editor is forgotten at each new key. Otherwise Enter on another cell
    // would start with the digit typed before.
    FAtualKeyParaEdit.clear();
    // While a cell is being edited its keys belong to NewEditKeyDown; a Delete or F5 here would
    // act on the row under the editor.
    if (FEstaEditando)
        return;
    if (shift == ssCtrl && k == 'R')
        AlternaRefAux();
    else if (shift == ssCtrl && k == 'T')
        MostraDetalhe();
    else if (shift == ssCtrl && k == VK_F5)
        ExecuteCtrlF5();
    else if (shift == ssCtrl && k == VK_F11)
        ExecuteCtrlF11();
    else if (shift == ssShift && k == VK_F5)
        ExecuteShiftF5();
    else if (shift != ssNenhum)
        return;
    else if (k == VK_INSERT) {
        if (OnInsert)
            OnInsert(*this);
    } else if (k == VK_DELETE)
        CongelaVerbaZerada();
    else if (k == VK_F4)
        CarregaCadVerbas();
    else if (k == VK_F5)
        ExecuteF5();
    else if (k == VK_F8) {
        TComponent *form = FormDoGrid();
        // The window gets the address of the main list itself, so it works on the grid's entries
        // and not on a copy.
        TPackagesUtil::CarregaFormParamsObj("TfrCalculadoraVerbas", form, {form, &FListaVerbasGrid});
    } else if ((k >= '0' && k <= '9') || (k >= VK_NUMPAD0 && k <= VK_NUMPAD9)) {
        // Digits of the numeric keypad have codes of their own and are converted by their distance
        // from its zero: seven places above gives "7". The digit becomes the first character of
        // the editor.
        FAtualKeyParaEdit = std::string(1, char(k >= VK_NUMPAD0 ? '0' + (k - VK_NUMPAD0) : k));
        CriaEdit();
        // Unfreezing opens no editor, so the recalculation that lets the formula fill the field
        // again has to start here.
        if (FDescongelou)
            ExecuteF5();
    } else if (k == VK_RETURN) {
        CriaEdit();
        if (FDescongelou)
            ExecuteF5();
    }
}

// On a row without an item the code passed is "0".
void TStringGrid_Calculo::CarregaCadVerbas() {
    TPackagesUtil::CarregaFormParamsObj("TfrCadVerbas", FormDoGrid(), {std::to_string(fGetCodVerba(FLinhaAtual))});
}

// Handles the keys of the open editor. Escape closes it without saving, so neither the amount nor
// the freeze is applied.
void TStringGrid_Calculo::NewEditKeyDown(int k, int shift) {
    using namespace teclas;
    if (!FEstaEditando || shift != ssNenhum)
        return;
    if (k == VK_ESCAPE)
        DestroyEdit();
    else if (k == VK_RETURN || k == VK_UP || k == VK_DOWN) {
        // Saving comes first: it needs the open editor, and the recalculation must already find
        // the new amount in the row. The arrows confirm just like Enter.
        SalvaEdit();
        ExecuteF5();
        DestroyEdit();
    } else if (k == VK_F7)
        TPackagesUtil::CarregaForm("TfrCalculadora", this);
}

void TStringGrid_Calculo::SetTextoEditor(const std::string &prTexto) {
    if (FComponenteAtual) {
        FComponenteAtual->texto = prTexto;
        FComponenteAtual->caret = int(prTexto.size());
    }
}

// The flag and the editor data are always cleared together; SalvaEdit and the key handlers take
// one to imply the other.
void TStringGrid_Calculo::DestroyEdit() {
    FComponenteAtual.reset();
    FEstaEditando = false;
}

// Stores the typed number in the field that the editor's name tells, then applies the freeze that
// RegraR decided on when it opened the editor. The order of the two setters does not matter, since
// each touches its own field.
void TStringGrid_Calculo::SalvaEdit() {
    if (!FEstaEditando || !FComponenteAtual)
        return;
    const std::string &nome = FComponenteAtual->nome;
    // A text that is not a number is stored as 0, not refused.
    const double valor = NumeroDigitado(FComponenteAtual->texto);
    const int r = FLinhaAtual;
    if (nome.starts_with("edRAux")) {
        SetRefAuxiliar(r, valor);
        SetIgnRefAuxiliar(r, FCongelaRefAux);
    } else if (nome.starts_with("edRef")) {
        SetReferencia(r, valor);
        SetIgnReferencia(r, FCongelaRef);
    } else if (nome.starts_with("edProv") || nome.starts_with("edDesc")) {
        SetValor(r, valor);
        SetIgnValor(r, FCongelaVal);
        // A value typed by the user is no longer an internal alteration, so the mark and its row
        // colour go.
        SetAlteradaInterna(r, false);
    }
}

void TStringGrid_Calculo::AbreEditor(const std::string &prPrefixo, TCampo prCampo) {
    TEditorVisao e;
    e.linha = FLinhaAtual;
    e.coluna = FColunaAtual;
    // The name is prefix, row and column run together: row 12, column 5 gives "edProv125".
    // SalvaEdit reads back just the prefix, so a new kind of editor needs one that it recognises.
    e.nome = prPrefixo + std::to_string(FLinhaAtual) + std::to_string(FColunaAtual);
    const bool valor = prCampo == TCampo::Valor;
    // A digit typed over the cell replaces its content, and for a value the caret stands after it,
    // ready for the next one.
    if (!FAtualKeyParaEdit.empty()) {
        e.texto = FAtualKeyParaEdit;
        e.caret = valor ? int(e.texto.size()) : 0;
    } else {
        double atual = prCampo == TCampo::RefAux ? fGetRefAuxVerba(FLinhaAtual)
                       : prCampo == TCampo::Ref  ? fGetRefVerba(FLinhaAtual)
                                                 : fGetProvVerba(FLinhaAtual);
        // The text is made again from the stored number, not taken from the cell, which may hold
        // "220:30", a "%" or a marking blank that NumeroDigitado would not read back as the same
        // number. A blank cell starts at "0".
        e.texto = Trim(FCells[size_t(FLinhaAtual)][size_t(FColunaAtual)]).empty() ? "0" : Trim(GetStrToMascara(atual));
        e.caret = -1;
    }
    FComponenteAtual = e;
    FEstaEditando = true;
}

// Decides what an edit request means for one field. A frozen field is unfrozen and gets no editor;
// a field with a formula is edited and frozen; one without a formula on an ordinary item is just
// edited; one on an automatic item is frozen again. Manual entry skips the first two and the last.
// prCongela refers to the grid's pending freeze flag, which SalvaEdit applies later.
void TStringGrid_Calculo::RegraR(TCampo prCampo, bool &prCongela, bool prPossuiFormula, const std::string &prPrefixo,
                                 bool prDeducao, bool prMedico) {
    const int r = FLinhaAtual;
    const bool congelado = prCampo == TCampo::RefAux ? fGetIgnRefAuxiliar(r)
                           : prCampo == TCampo::Ref  ? fGetIgnReferencia(r)
                                                     : fGetIgnValor(r);
    const char *campo = prCampo == TCampo::RefAux ? "a referência auxiliar"
                        : prCampo == TCampo::Ref  ? "a referência"
                                                  : "o valor";
    // For a medical expense item the user already chose to freeze in the dialog of CriaEdit, so no
    // second question is asked.
    auto sim = [&](const std::string &prPergunta) { return prMedico || DlgConfSimNao(prPergunta) == mrYes; };
    if (!LancamentoManual && congelado) {
        if (!TemPermissaoDesCongelar())
            return;
        if (!sim(std::string("Deseja descongelar ") + campo +
                 " da verba para que o sistema realize o cálculo conforme a fórmula?"))
            return;
        prCongela = false;
        if (prCampo == TCampo::RefAux)
            SetIgnRefAuxiliar(r, false);
        else if (prCampo == TCampo::Ref)
            SetIgnReferencia(r, false);
        else {
            SetIgnValor(r, false);
            SetAlteradaInterna(r, false);
        }
        // Tells KeyDown that the field was released and that a recalculation is due.
        FDescongelou = true;
        return;
    }
    if (!LancamentoManual && prPossuiFormula) {
        if (!TemPermissaoCongelar())
            return;
        if (!sim(std::string("Deseja congelar ") + campo + " da verba, ignorando a fórmula?"))
            return;
        // The freeze is just noted here. The item itself changes in SalvaEdit, so leaving with
        // Escape keeps the formula in force.
        prCongela = true;
        AbreEditor(prPrefixo, prCampo);
        return;
    }
    if (LancamentoManual || !fVerbaAutomatica(r)) {
        // Typing over such a field needs both permissions, with the value of a deduction exempt:
        // prDeducao skips the test.
        if (!prDeducao && (!TemPermissaoDesCongelar() || !TemPermissaoCongelar()))
            return;
        // An amount typed in manual entry is always kept frozen; in a calculation this kind of
        // field stays free.
        prCongela = LancamentoManual;
        AbreEditor(prPrefixo, prCampo);
        return;
    }
    // What remains is an automatic item, of class "9", without a formula: the calculation makes
    // its amount by itself, so a typed one has to be frozen to last.
    if (!TemPermissaoCongelar())
        return;
    if (!sim(std::string("Essa é uma verba automática. ") + "\r" +
             (prCampo == TCampo::Valor ? "Deseja congelar o valor da verba?"
                                       : "Deseja congelar a referência da verba?")))
        return;
    prCongela = true;
    AbreEditor(prPrefixo, prCampo);
}

// Opens the editor on the current cell, or unfreezes it, once the row has passed the tests. It
// chooses the field from the column and leaves the rule to RegraR.
void TStringGrid_Calculo::CriaEdit() {
    // Cleared before any early exit, so that KeyDown recalculates just when this very call unfroze
    // something.
    FDescongelou = false;
    if (!FPodeCalcular)
        return;
    if (CasasDecimais < 1)
        CasasDecimais = 2;
    const int r = FLinhaAtual;
    if (FEstaEditando || fGetCodVerba(r) == 0 || fGetEhDetalhe(r) || !DeveCriarEditComplementarADC(r))
        return;
    DestroyEdit();
    bool medico = false;
    // Items of this class are fed by the health plan entries. The user may open that window
    // instead, which ends the edit here, or insist on freezing, which sets medico and spares the
    // questions of RegraR.
    if (ClaVerNivel(fGetClaVerba(r), 4) == "0.030.1.0") {
        int resposta = MessageDlgJOV(
            std::string("Esta verba é da classificação de Despesas médicas (0.030.1.0). ") + "\r" +
                "Os valores são provenientes de um lançamento específico relacionado a planos de saúde. Essa "
                "informação precisa estar correta, pois é necessária na" +
                "\r" + "exportação anual para Dirf." + "\r" + "O que fazer?",
            TTipoMensagem::tmConfirmacao,
            {{"Valores de planos de saúde", mrOk}, {"Congelar", mrYes}, {"Cancelar", mrCancel}});
        if (resposta == mrOk) {
            TPackagesUtil::CarregaFormParamsObj(
                "TfrLancamentoValoresPlanoSaude", this,
                {std::to_string(Empresa), std::to_string(Colaborador), std::to_string(RefCalculo)});
            return;
        }
        if (resposta != mrYes)
            return;
        medico = true;
    }
    // The value columns open just for an item of their own type, so Enter on the deductions column
    // of an earning does nothing. The reference accepts any type. The formula test in the chosen
    // branch may query the database.
    const int c = FColunaAtual;
    if (FStatusRefAux && c == 3)
        RegraR(TCampo::RefAux, FCongelaRefAux, fPossuiFormulaRefAuxiliar(r), "edRAux", false, medico);
    else if (c == getPosProv_Verba() && fProvento(r))
        RegraR(TCampo::Valor, FCongelaVal, fPossuiFormulaValor(r), "edProv", false, medico);
    else if (c == getPosDesc_Verba() && fDesconto(r))
        RegraR(TCampo::Valor, FCongelaVal, fPossuiFormulaValor(r), "edDesc", true, medico);
    else if (c == getPosColRef_Verba())
        RegraR(TCampo::Ref, FCongelaRef, fPossuiFormulaReferencia(r), "edRef", false, medico);
}

// Delete works as a switch: an item whose reference or value is frozen is released, any other has
// all its amounts set to zero and frozen. Either way the calculation runs again.
void TStringGrid_Calculo::CongelaVerbaZerada() {
    const int r = FLinhaAtual;
    if (!FPodeCalcular || !TemPermissaoCongelar() || FEstaEditando || fGetCodVerba(r) == 0 || fGetEhDetalhe(r) ||
        !DeveCriarEditComplementarADC(r))
        return;
    bool continua = true;
    // The code was found different from 0 above, which proves that the row has an item; the
    // pointer needs no test.
    TVerbaGrid &v = *Objects(r);
    if (v.FIgnReferenciaVerba || v.FIgnValorVerba) {
        // The handler may refuse by clearing continua; with no handler the change goes ahead.
        if (OnDescongelaVerbaZerada)
            OnDescongelaVerbaZerada(*this, v, continua);
        if (continua) {
            SetIgnRefAuxiliar(r, false);
            SetIgnReferencia(r, false);
            SetIgnValor(r, false);
            SetAlteradaInterna(r, false);
        }
    } else {
        if (OnCongelaVerbaZerada)
            OnCongelaVerbaZerada(*this, v, continua);
        if (continua) {
            // All three fields are both zeroed and frozen. With one left free, the recalculation
            // just below could fill it again from its formula.
            SetRefAuxiliar(r, 0);
            SetIgnRefAuxiliar(r, true);
            SetReferencia(r, 0);
            SetIgnReferencia(r, true);
            SetValor(r, 0);
            SetIgnValor(r, true);
        }
    }
    if (continua)
        ExecuteF5();
}

// --- views and menu ---------------------------------------------------------------------------------------

void TStringGrid_Calculo::AlternaRefAux() {
    GetListaVerbasGrid(); // the rows' edits survive the rebuild
    FStatusRefAux = !FStatusRefAux;
    if (TItemMenu *i = FMenuPopup.Item("pmi_RefAux"))
        i->Checked = FStatusRefAux;
    CarregaGrid();
}

void TStringGrid_Calculo::AlternaVerbasZeradas() {
    GetListaVerbasGrid();
    FVerbasZeradas = !FVerbasZeradas;
    if (TItemMenu *i = FMenuPopup.Item("pmi_VerbasZeradas"))
        i->Checked = FVerbasZeradas;
    CarregaGrid();
}

namespace {
// A missing entry is ignored: the competence item exists in the menu of some owners only, yet the
// switches mark it without asking.
void Marca(TMenuTela &prMenu, const char *prItem, bool prMarcado) {
    if (TItemMenu *i = prMenu.Item(prItem))
        i->Checked = prMarcado;
}
} // namespace

// Without detail rows loaded the view does not change, not even its check mark.
void TStringGrid_Calculo::MostraDetalhe() {
    if (FListaVerbasGridDetalhe.Count() == 0)
        return;
    GetListaVerbasGrid(); // the rows' edits survive the rebuild
    // The flag is changed after the rows are read back, because fGetEhDetalhe depends on it.
    // Cleared first, it would make GetListaVerbasGrid take the detail rows for items and overwrite
    // the totals with their parts.
    FStatusDetalhe = !FStatusDetalhe;
    // InsereDetalhes can show one detail list at a time, so switching this view on puts the others
    // off.
    if (FStatusDetalhe)
        FStatusDetalheCompetencia = FStatusDetalheINSS = false;
    Marca(FMenuPopup, "pmi_DetalheINSS", FStatusDetalheINSS);
    Marca(FMenuPopup, "pmi_DetalheComp", FStatusDetalheCompetencia);
    Marca(FMenuPopup, "pmi_Detalhe", FStatusDetalhe);
    CarregaGrid();
}

void TStringGrid_Calculo::MostraDetalheCompetencia() {
    if (FListaVerbasGridDetalheCompetencia.Count() == 0)
        return;
    GetListaVerbasGrid();
    // As in MostraDetalhe, the flag must still be on while the rows are read back, or the
    // competence rows would pass for items.
    FStatusDetalheCompetencia = !FStatusDetalheCompetencia;
    if (FStatusDetalheCompetencia)
        FStatusDetalhe = FStatusDetalheINSS = false;
    Marca(FMenuPopup, "pmi_DetalheINSS", FStatusDetalheINSS);
    Marca(FMenuPopup, "pmi_Detalhe", FStatusDetalhe);
    Marca(FMenuPopup, "pmi_DetalheComp", FStatusDetalheCompetencia);
    CarregaGrid();
}

void TStringGrid_Calculo::MostraDetalheINSS() {
    GetListaVerbasGrid();
    FStatusDetalheINSS = !FStatusDetalheINSS;
    // Just the plain detail is switched off. Competence rows may stay, and CarregaGrid then puts
    // the INSS bands after them.
    if (FStatusDetalheINSS)
        FStatusDetalhe = false;
    Marca(FMenuPopup, "pmi_Detalhe", FStatusDetalhe);
    Marca(FMenuPopup, "pmi_DetalheINSS", FStatusDetalheINSS);
    CarregaGrid();
}

// Tells whether the employee is registered as a contributor, keeping the last answer: the menu
// asks at each opening. An employee not found counts as no. A change in the database is noticed
// after another employee has been asked about.
bool TStringGrid_Calculo::IsContribuinte() {
    // The point keeps the two numbers apart: company 1 with employee 23 and company 12 with
    // employee 3 would otherwise share the key "123".
    const std::string chave = std::to_string(Empresa) + "." + std::to_string(Colaborador);
    if (chave == FUltChaveContribuinte)
        return FContribuinte;
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDCONTRCOL from QRH_EMP_TCOLCON where (BDCODEMP = ?) and (BDCODCOL = ?)",
                   {Variant(Empresa), Variant(Colaborador)});
    q->First();
    FContribuinte = !q->Eof() && q->FN("BDCONTRCOL").AsInteger() == 1;
    // The key is stored after the query has succeeded; a failure before this leaves no wrong
    // answer behind for this employee.
    FUltChaveContribuinte = chave;
    return FContribuinte;
}

// --- detail and competence rows -----------------------------------------------------------------------------

void TStringGrid_Calculo::SetListaVerbasGridDetalhe(TDAOFactory *prDados) {
    // A null dataset leaves the present detail list as it is.
    if (!prDados)
        return;
    TDAOFactory &d = *prDados;
    std::unique_ptr<TVerbasGridMGR> registro = RegistroDosCodigos(d);
    std::unique_ptr<TSalHorEspMGR> salarios(TSalHorEspMGR::CreateMgr(this));
    std::unique_ptr<TQRH_EMP_TPARCELAMENTOS_ITENSMGR> parcelas(TQRH_EMP_TPARCELAMENTOS_ITENSMGR::CreateMgr(this));
    salarios->Select_StringGrid(Empresa);
    parcelas->SelectStringGrid(Empresa, Colaborador, RefCalculo);
    // The detail comes from different queries, so the optional columns are tested by name, and a
    // missing text column reads as empty. The amounts and freeze flags further down are read
    // without a test and must be present.
    auto tem = [&d](const char *c) { return d.FindField(c) >= 0; };
    auto texto = [&](const char *c) { return tem(c) ? d.FN(c).AsString() : std::string(); };
    const bool campoDetalhe = !CampoDetalhe.empty() && tem(CampoDetalhe.c_str());
    FListaVerbasGridDetalhe.ClearGeral();
    for (d.First(); !d.Eof(); d.Next()) {
        TVerbaGrid &v = *FListaVerbasGridDetalhe.Add();
        v.FCodVerba = d.FN("BDCODVER").AsInteger();
        const bool temRegistro = registro->SearchVerba(v.FCodVerba);
        const bool temParcela = parcelas->SearchVerba(v.FCodVerba);
        const auto dados = temRegistro ? registro->GetDados() : nullptr;
        if (dados)
            PreencheDoRegistro(v, *dados);
        // A loan or instalment plan names its contract and the instalment after the register's text; a
        // loan item (nature 9253) the month pays no instalment of keeps the register's text.
        if (temParcela) {
            // The contract is part of the text because one code may have several rows here; as in
            // AtualizaDescricoes, it is added just when absent.
            const std::string contrato =
                " - Contrato Nº" + parcelas->GetCONTRATOPAR() + " - " + parcelas->TextoParcela();
            for (std::string *desc : {&v.FDescVerba, &v.FDescReduzidaVerba})
                if (desc->find(contrato) == std::string::npos)
                    *desc += " " + contrato;
        } else if (salarios->SearchVerbaColaborador(Empresa, Colaborador, v.FCodVerba)) {
            v.FDescVerba = v.FDescReduzidaVerba = salarios->GetDESCSHE();
        }
        // The row's own formulas win over the register's.
        for (auto [coluna, formula] :
             {std::pair{"BDFORMREFAUXVER", &v.FFormRefAux}, std::pair{"BDFORMREFVER", &v.FFormReferencia},
              std::pair{"BDFORMVALVER", &v.FFormValor}})
            if (const std::string f = texto(coluna); !Trim(f).empty())
                *formula = f;
        // These texts describe the formulas as they were calculated, and are skipped when the
        // formulas are to be loaded afresh.
        if (!CarregaFormulasVerbas) {
            v.FDescFormRefAux = texto("BDFORMREFAUX");
            v.FDescFormRef = texto("BDFORMREF");
            v.FDescFormVal = texto("BDFORMVAL");
            v.FDescCompOrVerba = texto("BDCOMPESP");
        }
        v.FReferenciaVerba = d.FN("BDREFV").AsFloat();
        v.FReferenciaAuxVerba = d.FN("BDREFAUXV").AsFloat();
        v.FValorVerba = d.FN("BDVALV").AsFloat();
        v.FIgnRefAuxiliarVerba = d.FN("BDIGNREFAV").AsBoolean();
        v.FIgnReferenciaVerba = d.FN("BDIGNREFV").AsBoolean();
        v.FIgnValorVerba = d.FN("BDIGNVALV").AsBoolean();
        // Has to come after the auxiliary reference is read, since the rate in the description is
        // taken from it.
        if (IsVerbaUmTerco(v.FClassificacaoVerba))
            DescricaoUmTerco(v);
        if (tem("BDORDEMDETALHE"))
            v.FOrdemDetalhe = d.FN("BDORDEMDETALHE").AsInteger();
        if (campoDetalhe)
            v.FDetalheVerba = d.FN(CampoDetalhe).AsString();
        // Without a level column the rows are of level 1, which CarregaGrid indents by six blanks.
        v.FNivelDetalhe = tem("BDNIVELDET") ? d.FN("BDNIVELDET").AsInteger() : 1;
    }
    // The grid is not rebuilt here, unlike in the competence version below: new detail rows appear
    // at the next CarregaGrid.
    FListaVerbasGridDetalhe.OrdenaDetalhe();
}

void TStringGrid_Calculo::SetListaVerbasGridDetalheCompetencia(TDAOFactory &d) {
    std::unique_ptr<TVerbasGridMGR> registro = RegistroDosCodigos(d);
    auto tem = [&d](const char *c) { return d.FindField(c) >= 0; };
    // The month comes under one of two names, depending on the query; it is chosen once, before
    // the rows.
    const char *colunaMes = tem("BDREFFN") ? "BDREFFN" : "BDREFTOMADOR";
    FListaVerbasGridDetalheCompetencia.ClearGeral();
    for (d.First(); !d.Eof(); d.Next()) {
        TVerbaGrid &v = *FListaVerbasGridDetalheCompetencia.Add();
        v.FCodVerba = d.FN("BDCODVER").AsInteger();
        bool deduzAux = false;
        if (registro->SearchVerba(v.FCodVerba)) {
            const auto dados = registro->GetDados();
            PreencheDoRegistro(v, *dados);
            deduzAux = dados->DedFormRefAuxVer;
        }
        const std::string mes = std::to_string(d.FN(colunaMes).AsInteger());
        // Month 202403 becomes "Competência 03/2024". A number without six digits, such as 0, is
        // shown as it is, which also keeps substr within the text.
        v.FDetalheVerba = mes.size() == 6 ? "Competência " + mes.substr(4, 2) + "/" + mes.substr(0, 4) : mes;
        v.FReferenciaCalculo = d.FN(colunaMes).AsInteger();
        // This mark is what fGetEhDetalheCompetencia looks for. Without it the row would be added
        // to the totals and copied into the main list as an item.
        v.FDetalheCompetencia = true;
        v.FDescFormRefAux = d.FN("BDFORMREFAUX").AsString();
        v.FDescFormRef = d.FN("BDFORMREF").AsString();
        v.FDescFormVal = d.FN("BDFORMVAL").AsString();
        v.FDescCompOrVerba = d.FN("BDCOMPESP").AsString();
        v.FOrVerba = EnumFromOrdinal<TOrVerba>(d.FN("BDORVERBA").AsInteger());
        v.FRRA = d.FN("BDVERCALCRRA").AsInteger();
        v.FReferenciaVerba = v.FTipoRefVerba == TVerbaTipoRef::vtfPercentual ? d.FN("BDREFV_MAX").AsFloat()
                                                                             : d.FN("BDREFV_SUM").AsFloat();
        const std::string cla7 = v.FClassificacaoVerba.substr(0, 7);
        v.FReferenciaAuxVerba = (cla7 == "9.010.0" || cla7 == "9.010.1" || deduzAux) ? d.FN("BDREFAUXV_SUM").AsFloat()
                                                                                     : d.FN("BDREFAUXV_MAX").AsFloat();
        v.FValorVerba = d.FN("BDVALV").AsFloat();
        if (tem("BDVALVI"))
            v.FValorIntegralVerba = d.FN("BDVALVI").AsFloat();
        // The three freeze columns come together, so finding the first stands for all.
        if (tem("BDIGNREFAV")) {
            v.FIgnRefAuxiliarVerba = d.FN("BDIGNREFAV").AsBoolean();
            v.FIgnReferenciaVerba = d.FN("BDIGNREFV").AsBoolean();
            v.FIgnValorVerba = d.FN("BDIGNVALV").AsBoolean();
        }
        v.FNivelDetalhe = tem("BDNIVELDET") ? d.FN("BDNIVELDET").AsInteger() : 1;
    }
    FListaVerbasGridDetalheCompetencia.OrdenaDetalheCompetencia();
    CarregaGrid();
}

void TStringGrid_Calculo::SetListaVerbasGridDetalheCompetencia(const TListaVerbasGrid &prLista) {
    // As with the main list, the argument must not be the grid's own competence list, which is
    // emptied here before the copy.
    FListaVerbasGridDetalheCompetencia.ClearGeral();
    FListaVerbasGridDetalheCompetencia.Assign(prLista);
    FListaVerbasGridDetalheCompetencia.OrdenaDetalheCompetencia();
    CarregaGrid();
}

// Makes the detail list again from the rows shown, edits included. With the detail view off there
// are no such rows, and the list comes back empty.
TListaVerbasGrid &TStringGrid_Calculo::GetListaVerbasGridDetalhe() {
    FListaVerbasGridDetalhe.ClearGeral();
    if (FStatusDetalhe)
        for (int r = 1; r < RowCount(); ++r)
            if (const TVerbaGrid *o = Objects(r);
                o && o->FCodVerba != 0 && fGetEhDetalhe(r) && !fGetEhDetalheCompetencia(r))
                FListaVerbasGridDetalhe.Add()->Assign(*o);
    return FListaVerbasGridDetalhe;
}

TListaVerbasGrid &TStringGrid_Calculo::GetListaVerbasGridDetalheCompetencia(bool prCarregaDoGrid) {
    // Unlike the plain detail, the loaded list is returned untouched when the view is off or the
    // caller does not want the rows read.
    if (!prCarregaDoGrid || !FStatusDetalheCompetencia)
        return FListaVerbasGridDetalheCompetencia;
    FListaVerbasGridDetalheCompetencia.ClearGeral();
    for (int r = 1; r < RowCount(); ++r)
        if (const TVerbaGrid *o = Objects(r); o && o->FCodVerba != 0 && fGetEhDetalheCompetencia(r))
            FListaVerbasGridDetalheCompetencia.Add()->Assign(*o);
    return FListaVerbasGridDetalheCompetencia;
}

// Empties all three lists, in spite of the name. The cells stay on screen until the next
// CarregaGrid or LimpaGrid.
void TStringGrid_Calculo::LimpaListaVerbasGridDetalheCompetencia() {
    FListaVerbasGridDetalheCompetencia.ClearGeral();
    FListaVerbasGrid.ClearGeral();
    FListaVerbasGridDetalhe.ClearGeral();
}

void TStringGrid_Calculo::OrigemDasVerbas() {
    // The list is shared with the window that opens, so it lives as long as either side needs it,
    // and its entries are copies: a recalculation in the grid does not disturb them.
    auto lista = std::make_shared<TListaVerbasGrid>();
    auto copia = [&](const TListaVerbasGrid &prDe) {
        for (const auto &v : prDe) {
            TVerbaGrid *n = lista->Add();
            n->FCodVerba = v->FCodVerba;
            n->FReferenciaVerba = v->FReferenciaVerba;
            n->FReferenciaAuxVerba = v->FReferenciaAuxVerba;
            n->FValorVerba = v->FValorVerba;
            n->FOrVerba = v->FOrVerba;
            n->FDescVerba = v->FDescVerba;
            n->FDescReduzidaVerba = v->FDescReduzidaVerba;
            n->FDescCompOrVerba = v->FDescCompOrVerba;
        }
    };
    copia(FListaVerbasGrid);
    copia(FListaVerbasNaoGrid);
    TPackagesUtil::CarregaFormParamsObj("TfrConsultaOrigemVerbas", this, {lista});
}

// Builds the popup menu once, with actions that refer back to this grid. The names given here are
// the keys by which the switches and OnPopup find the entries, so a renamed entry has to be
// renamed there too.
void TStringGrid_Calculo::ConstroiMenu() {
    // Wraps an action so that it does nothing in manual entry. The flag is read at the click, not
    // while the menu is built, so a later change of mode counts.
    auto semManual = [this](std::function<void()> f) {
        return [this, f] {
            if (!LancamentoManual)
                f();
        };
    };
    FMenuPopup.Add({"pmi_RefAux", "Referência auxiliar", "", true, true, true, [this] { AlternaRefAux(); }});
    FMenuPopup.Add({"pmi_VerbasZeradas", "Verbas zeradas", "", true, true, true, [this] { AlternaVerbasZeradas(); }});
    FMenuPopup.Add({"pmi_Detalhe", "Detalhado", "Ctrl+T", false, true, true, semManual([this] { MostraDetalhe(); })});
    FMenuPopup.Add(
        {"pmi_DetalheINSS", "Detalhado INSS", "", false, true, true, semManual([this] { MostraDetalheINSS(); })});
    const std::string dono = Owner() ? Owner()->ClassName() : "";
    const std::string donoDoDono = Owner() && Owner()->Owner() ? Owner()->Owner()->ClassName() : "";
    // The competence view is offered just under this screen, or under the manual adjustment opened
    // from it. For other owners the entry does not exist, and OnPopup has to test for it.
    if (dono == "TfrCalculoIndividualFolhaComp" ||
        (dono == "TfrAjusteManualCalculo" && donoDoDono == "TfrCalculoIndividualFolhaComp"))
        FMenuPopup.Add({"pmi_DetalheComp", "Detalhado por competência", "", false, true, true,
                        [this] { MostraDetalheCompetencia(); }});
    FMenuPopup.Add({"pmi_Sep01", "-", "", false, true, true, nullptr});
    FMenuPopup.Add({"pmi_Recalc", "Recalcula", "Ctrl+F5", false, true, true, semManual([this] { ExecuteCtrlF5(); })});
    FMenuPopup.Add({"pmi_Sep02", "-", "", false, true, true, nullptr});
    FMenuPopup.Add({"pmi_Arredo", "Consulta arredondamentos...", "", false, true, true,
                    semManual([this] { TPackagesUtil::CarregaForm("TfrConsultaArredondamentos", this); })});
    FMenuPopup.Add({"pmi_Estouro", "Consulta estouros...", "", false, true, true,
                    semManual([this] { TPackagesUtil::CarregaForm("TfrConsultaEstouros", this); })});
    FMenuPopup.Add({"pmi_Sep03", "-", "", false, true, true, nullptr});
    FMenuPopup.Add(
        {"pmi_OrVerbas", "Origem das verbas...", "", false, true, true, semManual([this] { OrigemDasVerbas(); })});
    FMenuPopup.Add({"pmi_AjManual", "Ajuste manual...", "Shift+F5", false, true, true, [this] { ExecuteShiftF5(); }});
    FMenuPopup.OnPopup = [this] { OnPopup(); };
}

// Brings the entries up to date just before the menu shows, as the lists, the calculation type and
// the employee may have changed since.
void TStringGrid_Calculo::OnPopup() {
    bool inss = PodeINSSDetalhado;
    // For a complementary payroll the month of the normal one decides, whatever PodeINSSDetalhado
    // says; for the other types the calculation month decides, provided that flag is on. Month
    // 202002 gives no, 202003 gives yes.
    if (!FCategoria102) {
        if (TipoCalculo == TTipoCalculoRH::tcalcFolhaComplementar)
            inss = RefCalcFolhaNormal >= 202003;
        else if (PodeINSSDetalhado)
            inss = RefCalculo >= 202003;
    }
    auto item = [this](const char *n) { return FMenuPopup.Item(n); };
    item("pmi_Detalhe")->Enabled = !LancamentoManual && FListaVerbasGridDetalhe.Count() > 0;
    // The calculation month is tested again, so a complementary payroll needs both months from
    // 202003 on. IsContribuinte comes after inss, which spares its query when the entry would stay
    // hidden anyway.
    item("pmi_DetalheINSS")->Visible = inss && !IsContribuinte() && RefCalculo >= 202003 && !FCategoria102;
    item("pmi_Recalc")->Enabled = !LancamentoManual;
    item("pmi_OrVerbas")->Enabled = !LancamentoManual;
    const bool consultas = !LancamentoManual && TipoCalculo != TTipoCalculoRH::tcalcTodos;
    item("pmi_Arredo")->Enabled = consultas;
    item("pmi_Estouro")->Enabled = consultas;
    // In manual entry the state of this entry is left as it was.
    if (TItemMenu *c = item("pmi_DetalheComp"); c && !LancamentoManual)
        c->Enabled = FListaVerbasGridDetalheCompetencia.Count() > 0;
}

} // namespace folha
