/*
 * Keeps the filter state of a record-card consultation and redraws its totals lines each time a
 * company is selected. FormCreate sets the starting company and year; MontaArvore then fills the
 * tree from a select and picks the first node through SelecionaNo, which hands the group to
 * setGroupSQL. The constructor hooks FDAOFactory's group events, so the inconsistency list is
 * emptied before a group is read and the totals are rebuilt after it. The totals lines hold one
 * cell per grid column and share its indexes.
 */
#include "screens/consultations/uConsulta_Padrao_Fichas_Treeview.h"

#include "foundation/uString_JOV.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

TfrConsulta_Padrao_Fichas_Treeview::TfrConsulta_Padrao_Fichas_Treeview(TComponent *prOwner)
    : TTela(prOwner), grGrid(this) {
    spEditar.Name = "spEditar";
    spEditar.Hint = "Inclusão de dados na ficha";
    spFiltrar.Name = "spFiltrar";
    spFiltrar.Hint = "Filtro";
    spRetirarFiltro.Name = "spRetirarFiltro";
    spRetirarFiltro.Hint = "Retira filtro";
    spFiltrar.OnClick = [this] { spFiltrarClick(); };
    spRetirarFiltro.OnClick = [this] { spRetirarFiltroClick(); };
    pnFiltro.Name = "pnFiltro";
    FDAOFactory = new TConsultaGrupoDAO(this, "dmFolhaEmpresaConsulta", "tbConsultaFichas", "");
    FDAOFactory->BeforeOnGroupSQL = [this] { pBeforeOnGroupSql(); };
    FDAOFactory->AfterOnGroupSQL = [this] { pAfterOnGroupSql(); };
    std::string sql;
    // The levels must be in place before a tree is built; the SQL text comes back empty and is
    // dropped.
    setGroups(FDAOFactory->Groups, sql);
    grGrid.DataSet = FDAOFactory;
    TCalcProperty p;
    p.FieldCodVerba = "BDCODVER";
    p.FieldRefVerba = "BDREFV";
    p.FieldRefAuxVerba = "BDREFAUXV";
    p.FieldIgnRefVerba = "BDIGNREFV";
    p.FieldIgnValVerba = "BDIGNVALV";
    p.FieldProvento = "BDPROVENTO";
    p.FieldDesconto = "BDDESCONTO";
    grGrid.SetCalcProperty(p);
}

TfrConsulta_Padrao_Fichas_Treeview::~TfrConsulta_Padrao_Fichas_Treeview() = default;

void TfrConsulta_Padrao_Fichas_Treeview::FormCreate() {
    const TContextoHost &h = ContextoHost();
    FCodEmp = h.Empresa < 1 ? 0 : h.Empresa;
    FNomeEmp.clear();
    if (FCodEmp > 0) {
        // The name can differ between references, so the newest row is taken; with no row the name
        // stays empty and only the code is shown.
        const auto r = ConexaoAtual()->Query(
            "select first 1 BDNOMEMP from TEMPRESAS_REF where BDCODEMP = ? order by BDREFEMP desc", {Variant(FCodEmp)});
        if (!r.rows.empty())
            FNomeEmp = r.rows[0][0].AsString();
    }
    FCodCol = 0;
    FNomeCol.clear();
    const int ref = RefMicroTela();
    wRefMicro = std::to_string(ref);
    // Integer division cuts the month off a YYYYMM reference: 202405 gives 202401 here and 202412
    // below. wCompFim keeps 202405 instead of following FRefFinal to December.
    FRefInicial = ref / 100 * 100 + 1;
    FRefFinal = ref / 100 * 100 + 12;
    FTipoFiltro = 1;
    wCompIni = std::to_string(ref / 100) + "01";
    wCompFim = wRefMicro;
    // Both references go by reference, so an override can move the range before SetFiltro_ON
    // writes it to the panel. wCompIni and wCompFim are already set and do not follow such a
    // change.
    AfterAtribuiReferencias(FRefInicial, FRefFinal);
    SetFiltro_ON();
}

void TfrConsulta_Padrao_Fichas_Treeview::FormShow() { AjustaColunasTotais(); }

// 2024 gives 202401 to 202412. Zero or less gives bounds wide enough for every month of a
// four-digit year, so queries can keep their range condition. Neither the panel nor the tree is
// refreshed here.
void TfrConsulta_Padrao_Fichas_Treeview::SetRefs(int prAno) {
    if (prAno > 0) {
        FTipoFiltro = 1;
        FRefInicial = prAno * 100 + 1;
        FRefFinal = prAno * 100 + 12;
    } else {
        FTipoFiltro = 0;
        FRefInicial = 100001;
        FRefFinal = 999999;
    }
    wCompIni = std::to_string(FRefInicial);
    wCompFim = std::to_string(FRefFinal);
}

void TfrConsulta_Padrao_Fichas_Treeview::SetFiltro_ON() {
    std::string t;
    if (FCodEmp > 0) {
        t += "Empresa: " + std::to_string(FCodEmp);
        if (!FNomeEmp.empty())
            t += " - " + FNomeEmp;
        t += "   ";
    }
    if (FCodCol > 0) {
        t += "Colaborador: " + std::to_string(FCodCol);
        if (!FNomeCol.empty())
            t += " - " + FNomeCol;
        t += "   ";
    }
    // Turns YYYYMM into MM/YYYY, padding the month: 202403 becomes "03/2024".
    const auto mesAno = [](int r) {
        const int m = r % 100;
        return std::string(m < 10 ? "0" : "") + std::to_string(m) + "/" + std::to_string(r / 100);
    };
    if (FTipoFiltro == 1)
        t += "Ano: " + std::to_string(FRefInicial).substr(0, 4);
    else if (FTipoFiltro == 2)
        t += "Período aquisitivo: " + mesAno(FRefInicial) + " até " + mesAno(FRefFinal);
    // Reached with no company, no employee and a period type other than 1 or 2; the panel is
    // hidden rather than shown blank.
    if (t.empty())
        return SetFiltro_OFF();
    pnFiltro.Caption = t;
    pnFiltro.Visible = true;
}

void TfrConsulta_Padrao_Fichas_Treeview::SetFiltro_OFF() {
    pnFiltro.Caption.clear();
    pnFiltro.Visible = false;
}

void TfrConsulta_Padrao_Fichas_Treeview::setGroups(TGroups &AItems, std::string &AGroupSQL) {
    AItems.Clear();
    AItems.Add("BDCODEMP", VarType::Integer, "BDNOMEMP", "e");
    AGroupSQL.clear();
}

void TfrConsulta_Padrao_Fichas_Treeview::MontaArvore(const std::string &prSql) {
    TDAOFactory temp(nullptr, "dmFolhaEmpresaConsulta", "tbArvoreFichas", "");
    temp.CommandText(prSql);
    FDAOFactory->SetGroupsInTreeView(temp, tvGrupos.nos);
    tvGrupos.selecionado.clear();
    // Selecting the first node loads its rows. With an empty tree no group is read, so the rows
    // are emptied and the totals step is called by hand; otherwise the previous company's figures
    // would remain.
    if (!tvGrupos.nos.empty())
        SelecionaNo(tvGrupos.nos.front().chave);
    else {
        FDAOFactory->EsvaziaLinhas();
        pAfterOnGroupSql();
    }
}

// An unknown key returns before anything changes, so the old selection stands. FCodEmpSel is set
// ahead of setGroupSQL, so the override can already read it; a null company counts as 0.
bool TfrConsulta_Padrao_Fichas_Treeview::SelecionaNo(const std::string &prChave) {
    TGroups g;
    if (!FDAOFactory->GroupDoNo(prChave, g))
        return false;
    tvGrupos.selecionado = prChave;
    FCodEmpSel = g.Valor("BDCODEMP").IsNull() ? 0 : g.Valor("BDCODEMP").AsInteger();
    setGroupSQL(g);
    return true;
}

// The labelled blank lines are laid out before the sums, so a line whose data set or container was
// not supplied still shows its label.
void TfrConsulta_Padrao_Fichas_Treeview::pAfterOnGroupSql() {
    ZeraTotais();
    AjustaColunasTotais();
    MontaTotais();
    if (Inconsistencias_JOV_Ficha.Count() > 0) {
        // The tree is disabled while the message is up, so another node is not picked in the
        // middle of this one's handling.
        tvGrupos.habilitada = false;
        Dialogs().ShowInconsistencias(Inconsistencias_JOV_Ficha, Caption);
        tvGrupos.habilitada = true;
    }
}

// The label goes to the first visible column and replaces what was there: with column 0 hidden and
// column 1 visible, it lands in column 1.
void TfrConsulta_Padrao_Fichas_Treeview::RotulaLinha(std::vector<TCelulaVisao> &l, const std::string &prRotulo) {
    for (size_t i = 0; i < grGrid.Columns.size() && i < l.size(); ++i)
        if (grGrid.Columns[i].Visible()) {
            l[i] = {prRotulo, {"total"}};
            return;
        }
}

void TfrConsulta_Padrao_Fichas_Treeview::AjustaColunasTotais() {
    if (!pnBottomVisible)
        return;
    sgeTotais.assign(grGrid.Columns.size(), {});
    RotulaLinha(sgeTotais, "TOTAL");
    if (sgeTotais13Visible) {
        sgeTotais13.assign(grGrid.Columns.size(), {});
        RotulaLinha(sgeTotais13, "TOTAL 13º");
    }
}

void TfrConsulta_Padrao_Fichas_Treeview::ZeraLinha(std::vector<TCelulaVisao> &l, TDAOFactory *d,
                                                   const TFieldsContainerFolha *c) {
    // Clearing comes before the guard, so a line without data loses its old figures too. Below,
    // only visible tfFloat columns with Tag 0 get a zero; percentages stay blank.
    l.assign(grGrid.Columns.size(), {});
    if (!pnBottomVisible || !d || !c)
        return;
    for (size_t i = 0; i < grGrid.Columns.size(); ++i) {
        const TColunaDBGrid &col = grGrid.Columns[i];
        const TFieldListItemFolha *f = c->FieldByName(col.FieldName);
        if (col.Visible() && col.Tag == 0 && f && f->TipoField == TTipoFieldFolha::tfFloat)
            l[i] = {TString_JOV::GetMascara(Currency(), 15, 2), {"direita"}};
    }
}

void TfrConsulta_Padrao_Fichas_Treeview::ZeraTotais() {
    ZeraLinha(sgeTotais, FDAOTotais, FContainerTotais);
    if (sgeTotais13Visible)
        ZeraLinha(sgeTotais13, FDAOTotais13, FContainerTotais13);
}

void TfrConsulta_Padrao_Fichas_Treeview::SomaLinha(std::vector<TCelulaVisao> &l, TDAOFactory *d,
                                                   const TFieldsContainerFolha *c, const std::string &prRotulo) {
    if (!pnBottomVisible || !d || !c)
        return;
    const size_t n = grGrid.Columns.size();
    std::vector<Currency> total(n);
    std::vector<bool> soma(n, false);
    // Decides once per column whether it is summed. The FindField test keeps FN from being asked
    // for a grid column that the totals data set lacks.
    for (size_t i = 0; i < n; ++i) {
        const TColunaDBGrid &col = grGrid.Columns[i];
        const TFieldListItemFolha *f = c->FieldByName(col.FieldName);
        // Percentages are summed like money.
        soma[i] = col.Visible() && col.Tag == 0 && f && d->FindField(col.FieldName) >= 0 &&
                  (f->TipoField == TTipoFieldFolha::tfFloat || f->TipoField == TTipoFieldFolha::tfPercentual ||
                   f->TipoField == TTipoFieldFolha::tfPercentualLongo);
    }
    // From the last row to the first, as the data set is walked with its controls disabled.
    for (d->Last(); !d->Bof() && d->RecordCount() > 0; d->Prior()) {
        // Nulls are skipped: 100.00, null and 50.00 add up to 150.00.
        for (size_t i = 0; i < n; ++i)
            if (soma[i] && !d->FN(grGrid.Columns[i].FieldName).IsNull())
                total[i] += d->FN(grGrid.Columns[i].FieldName).AsCurrency();
        // Stops after the first record without relying on Bof: three rows are visited as 3, 2, 1.
        if (d->GetRecNo() <= 1)
            break;
    }
    // The walk moves the data set's cursor, so it is left on the first row whatever its earlier
    // position. An empty data set still gives zero in the summed columns.
    d->First();
    l.assign(n, {});
    for (size_t i = 0; i < n; ++i)
        if (soma[i])
            l[i] = {Trim(TString_JOV::GetMascara(total[i], 15, 2)), {"direita"}};
    // Written last, so the label wins over a sum in the first visible column.
    RotulaLinha(l, prRotulo);
}

void TfrConsulta_Padrao_Fichas_Treeview::MontaTotais() {
    SomaLinha(sgeTotais, FDAOTotais, FContainerTotais, "TOTAL");
    if (sgeTotais13Visible)
        SomaLinha(sgeTotais13, FDAOTotais13, FContainerTotais13, "TOTAL 13º");
}

void TfrConsulta_Padrao_Fichas_Treeview::spFiltrarClick() {
    std::string titulo = Caption;
    const auto p = titulo.find("Consulta");
    // Drops the eight letters of "Consulta": "Consulta Ficha" gives "Filtro de Ficha". The
    // screen's own Caption is untouched.
    if (p != std::string::npos)
        titulo.erase(p, 8);
    wFrFiltroFichas = std::make_unique<TfrPadrao_Filtro_Fichas>(this);
    TfrPadrao_Filtro_Fichas &f = *wFrFiltroFichas;
    f.Caption = "Filtro de " + Trim(titulo);
    f.edCODEMP.Text = FCodEmp > 0 ? std::to_string(FCodEmp) : "";
    f.pnNOMEMP.Caption = FCodEmp > 0 ? FNomeEmp : "";
    // ClassName is virtual, so this tests the leaf's class.
    if (SameText(ClassName(), "TfrConsultaFichaIRTerceirosTreeview") ||
        SameText(ClassName(), "TfrConsultaFichaINSSTerceirosTreeview"))
        f.TornaTerceiros();
    f.edCODCOLCON.Text = FCodCol > 0 ? std::to_string(FCodCol) : "";
    f.pnCODCOLCON.Caption = FCodCol > 0 ? FNomeCol : "";
    // Only a year filter is carried into the dialog's year edit, as the first four digits of
    // 202401.
    if (FTipoFiltro == 1)
        f.edAno.Text = FRefInicial > 0 ? std::to_string(FRefInicial).substr(0, 4) : "";
    f.FormShow();
}

// The reset destroys the dialog, so a call coming from it must not touch its members afterwards.
void TfrConsulta_Padrao_Fichas_Treeview::FiltroFechado() {
    Habilitado = true;
    wFrFiltroFichas.reset();
}

void TfrConsulta_Padrao_Fichas_Treeview::spRetirarFiltroClick() {
    FCodEmp = FCodCol = 0;
    FNomeEmp.clear();
    FNomeCol.clear();
    FRefInicial = 100001;
    // The range ends in December of the current reference's year, for example 202412, whereas
    // SetRefs(0) leaves it open to 999999.
    FRefFinal = RefMicroTela() / 100 * 100 + 12;
    FTipoFiltro = 0;
    wPodeMontarTreewiew = true;
    wCompIni = std::to_string(FRefInicial);
    wCompFim = std::to_string(FRefFinal);
    pSetGroupsInTreeview();
    // Runs after the tree is built, so an override that empties the grid also removes rows loaded
    // by the tree's first selection.
    pLimpaGrid();
    SetFiltro_OFF();
}

} // namespace folha
