/*
 * Drives a calculation screen made of a tree, a grid of pay items and a panel of totals, with the
 * SQL and column names supplied by the leaf class. FormCreate reads the dictionary and builds the
 * data objects; SetListaObj then hands over the filter edits and builds the tree. Building the
 * tree selects its first leaf, and each selection opens the node's rows and recomputes the totals
 * from them. The period, situation and order menus change a stored filter and go through the same
 * rebuild. FormClose releases the data objects, after which the rebuild and selection methods do
 * nothing.
 */
#include "screens/consultations/uConsulta_Padrao_Calculos_Treeview.h"

#include "engine/uFeriasVerbasDBMGR.h"
#include "foundation/uString_JOV.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uUtil_RH.h"
#include "screens/controls/StringGrid_Calculo.h"

#include <cctype>

namespace folha {

namespace {

// These captions double as the menu items' names, by which the items are found and marked again,
// so they must be used through the constants and stay distinct.
constexpr const char *kMesAtual = "Mês Atual", *kAnoAtual = "Ano Atual", *kTodosMeses = "Todos os Meses";
constexpr const char *kSitAtivos = "Seleciona somente colaboradores ativos",
                     *kSitDemitidos = "Seleciona somente colaboradores demitidos",
                     *kSitAdmMes = "Seleciona somente colaboradores admitidos no mês",
                     *kSitDemMes = "Seleciona somente colaboradores demitidos no mês",
                     *kSitAfastados = "Seleciona somente colaboradores afastados";
constexpr const char *kOrdCodigo = "Código colaborador", *kOrdNome = "Nome colaborador";

//! The family allowance's level-3 class.
constexpr const char *cvN3_SalarioFamilia = "9.050.0";
//! The level-3 class of a classification (its first three levels).
std::string StringToClasseVerbaNivel3(const std::string &prClassificacao) { return ClaVerNivel(prClassificacao, 3); }

std::string Mascara(Currency v) { return TString_JOV::GetMascara(v, 15, 2); }

// This helper and the two below accept a select that lacks the column, as leaf screens bring
// different ones: the answer is then false or zero.
bool Marcado(TDAOFactory &d, const char *campo) {
    return d.FindField(campo) >= 0 && tabela::TextoParaBool(d.FN(campo).AsString());
}
// An absent or null column reads as 0. For BDTIPOCODVER 0 means an earning, so a select without
// that column has all its items treated as earnings.
int Inteiro(TDAOFactory &d, const char *campo) {
    return d.FindField(campo) >= 0 && !d.FN(campo).IsNull() ? d.FN(campo).AsInteger() : 0;
}
Currency Dinheiro(TDAOFactory &d, const char *campo) {
    return d.FindField(campo) >= 0 && !d.FN(campo).IsNull() ? d.FN(campo).AsCurrency() : Currency();
}

//! YYYYMM of a "MM/YYYY" text, YYYY12 of a year; throws for anything else.
int ReferenciaDoTexto(const std::string &prTexto, bool prAno) {
    // Only digits and slashes are accepted, so even a blank throws. "03/2024" becomes "032024".
    std::string d;
    for (char c : prTexto)
        if (std::isdigit(static_cast<unsigned char>(c)))
            d += c;
        else if (c != '/')
            throw EConvertError("'" + prTexto + "' não é uma data válida");
    // A year stands for its December: "2024" gives 202412.
    if (prAno && d.size() == 4)
        return std::stoi(d) * 100 + 12;
    // Six digits are required, so "3/2024" is refused while "03/2024" gives 3 + 2024 * 100 =
    // 202403. The month must lie between 1 and 12, and empty text falls through to the exception.
    if (!prAno && d.size() == 6 && std::stoi(d.substr(0, 2)) >= 1 && std::stoi(d.substr(0, 2)) <= 12)
        return std::stoi(d.substr(2)) * 100 + std::stoi(d.substr(0, 2));
    throw EConvertError("'" + prTexto + "' não é uma data válida");
}

} // namespace

// Builds an SQL condition from the codes typed in an edit: "7" gives "BDCODEMP = 7" and "12, 7"
// gives "BDCODEMP in (12,7)". Whatever is not a digit only separates codes, so "1-5" means the
// codes 1 and 5, not a range. A null edit or one without digits gives no condition, that is, no
// restriction.
std::string CondicaoMultiSelecao(const TCampoTela *prEdit, const std::string &prCampo) {
    if (!prEdit)
        return "";
    std::vector<std::string> codigos;
    std::string atual;
    // The added comma closes a code that ends the text; without it the last code would be lost.
    for (char c : prEdit->Text + ",") {
        if (std::isdigit(static_cast<unsigned char>(c)))
            atual += c;
        else if (!atual.empty()) {
            // At most nine digits of a run are used, which keeps the conversion from overflowing.
            // Going through a number also drops leading zeros: "0012" becomes 12.
            codigos.push_back(std::to_string(std::stoll(atual.substr(0, 9))));
            atual.clear();
        }
    }
    if (codigos.empty())
        return "";
    if (codigos.size() == 1)
        return prCampo + " = " + codigos[0];
    std::string lista;
    for (const std::string &c : codigos)
        lista += (lista.empty() ? "" : ",") + c;
    return prCampo + " in (" + lista + ")";
}

// Sets up buttons, menus and grid columns only. The data objects wait for FormCreate, because the
// leaf's overrides cannot be reached by virtual calls from a base constructor.
TfrConsulta_Padrao_Calculos_Treeview::TfrConsulta_Padrao_Calculos_Treeview(TComponent *prOwner)
    : TTela(prOwner), grGrid(this) {
    spEditar.Name = "spEditar";
    spEditar.Hint = "Muda o filtro";
    spFiltrar.Name = "spFiltrar";
    spFiltrar.Hint = "Filtrar";
    spRetirarFiltro.Name = "spRetirarFiltro";
    spRetirarFiltro.Hint = "Retirar filtro";
    spOrdem.Name = "spOrdem";
    spOrdem.Hint = "Ordenar colaboradores";
    // Hidden in the base: leaf screens show them.
    spFiltrar.Visible = spRetirarFiltro.Visible = spOrdem.Visible = false;
    spRetirarFiltro.OnClick = [this] { spRetirarFiltroClick(); };
    // The button itself does nothing on a click; the order changes through the items of pmOrdem.
    spOrdem.OnClick = [] {};

    const auto periodo = [this](const char *nome, TReferenciaConsultaCalculo f) {
        pmFiltro.Add({nome, nome, "", f == TReferenciaConsultaCalculo::rccMesAtual, true, true,
                      [this, f] { SetFiltroConsulta(f); }});
    };
    periodo(kMesAtual, TReferenciaConsultaCalculo::rccMesAtual);
    periodo(kAnoAtual, TReferenciaConsultaCalculo::rccAnoAtual);
    periodo(kTodosMeses, TReferenciaConsultaCalculo::rccTodosOsMeses);
    for (const char *s : {kSitAtivos, kSitDemitidos, kSitAdmMes, kSitDemMes, kSitAfastados})
        pmFiltrosColaborador.Add({s, s, "", false, true, true, [this, s] { ClicaSituacao(s); }});
    pmOrdem.Add({kOrdCodigo, kOrdCodigo, "", true, true, true,
                 [this] { SetFiltroSituacaoCol(FSituacaoCol, TTipoComboOrdenacao::coCodigo); }});
    pmOrdem.Add({kOrdNome, kOrdNome, "", false, true, true,
                 [this] { SetFiltroSituacaoCol(FSituacaoCol, TTipoComboOrdenacao::coAlfabetica); }});
    pmGrid.Add({"pmReferenciaAuxiliar", "Referência Auxiliar", "", false, true, true,
                [this] { pmReferenciaAuxiliarClick(); }});

    struct Col {
        const char *campo, *titulo;
        int largura;
        bool direita;
    };
    // The auxiliary reference starts with width 0 and gets its width from the grid's menu.
    for (const Col &c : {Col{"BDCODVER", "Cód. Verba", 64, true}, Col{"BDDESCVER", "Descrição", 350, false},
                         Col{"BDREFV", "Referência", 130, true}, Col{"BDREFAUXV", "Referência Auxiliar", 0, true},
                         Col{"BDPROVENTO", "Proventos", 130, true}, Col{"BDDESCONTO", "Descontos", 130, true}})
        grGrid.Columns.push_back({c.campo, c.titulo, c.largura, c.direita, 0});
    grGrid.OnMostraDado = [this](TDAOFactory &d, const TColunaDBGrid &c, TCelulaVisao &cel) {
        grGridMostraDado(d, c, cel);
    };
    for (TPainelTexto *p : {&pnProventos, &pnDescontos, &pnTotal})
        p->Alinhamento = "direita";
    pnProventos.Name = "pnProventos";
    pnDescontos.Name = "pnDescontos";
    pnTotal.Name = "pnTotal";
    // Reads the widths of the value columns, so it has to come after they are added.
    AjustaTotais();
}

TfrConsulta_Padrao_Calculos_Treeview::~TfrConsulta_Padrao_Calculos_Treeview() = default;

// Finds the value of a "KEY=value" line, ignoring case and blanks around the key. The first
// matching line wins, the split is at its first "=", and an unknown key gives an empty string.
std::string TfrConsulta_Padrao_Calculos_Treeview::Dicionario(const std::string &prNome) const {
    for (const std::string &l : FDicionario) {
        const auto igual = l.find('=');
        if (igual != std::string::npos && SameText(Trim(l.substr(0, igual)), prNome))
            return l.substr(igual + 1);
    }
    return "";
}

// Fails at opening, with the name of the missing key, rather than later in an SQL error. A value
// of blanks counts as missing.
void TfrConsulta_Padrao_Calculos_Treeview::TestaDicionario() const {
    struct Chave {
        const char *nome, *mensagem;
    };
    for (const Chave &c : {Chave{"PHYSICTABLE", "Você esqueceu de informar a tabela que será alterada = PHYSICTABLE"},
                           Chave{"BDIGNREFV", "Você esqueceu de informar o campo BDIGNREFV"},
                           Chave{"BDIGNVALV", "Você esqueceu de informar o campo BDIGNVALV"},
                           Chave{"DATAMODULE", "Você esqueceu de informar o campo DATAMODULE"},
                           Chave{"TABLE", "Você esqueceu de informar o campo TABLE"},
                           Chave{"BDREFV", "Você esqueceu de informar o campo BDREFV"},
                           Chave{"BDREFAUXV", "Você esqueceu de informar o campo BDREFAUXV"},
                           Chave{"BDPROVENTO", "Você esqueceu de informar o campo BDPROVENTO"},
                           Chave{"BDDESCONTO", "Você esqueceu de informar o campo BDDESCONTO"},
                           Chave{"BDREF", "Você esqueceu de informar o campo BDREF"}})
        if (Trim(Dicionario(c.nome)).empty())
            throw Exception(c.mensagem);
}

void TfrConsulta_Padrao_Calculos_Treeview::FormCreate() { setDaoFactory(); }

TConsultaGrupoDAO *TfrConsulta_Padrao_Calculos_Treeview::setDaoFactory() {
    // The leaf hands over ownership of the list; the copy in FDicionario outlives it.
    std::unique_ptr<std::vector<std::string>> dic(GetDicionario());
    FDicionario = dic ? *dic : std::vector<std::string>{};
    TestaDicionario();
    // Must exist before setGroups below, which does nothing without it and would leave the tree
    // without levels.
    FDadosCalculo.reset(GetDadosConsultaCalculo());
    // FormClose deletes this object and is its counterpart: one setDaoFactory for each FormClose.
    FVerbasDAO = new TConsultaGrupoDAO(this, Dicionario("DATAMODULE"), Dicionario("TABLE"), Dicionario("PHYSICTABLE"));
    FVerbasDAO->OnFieldDisplay = [this](TGroups &g, const TGroupItem &i, std::string &t, TDAOFactory &d) {
        fOnFieldDisplay(g, i, t, d);
    };
    FVerbasDAO->VerificaNodeParent = [this](const TNoVisao &n, TDAOFactory &d, bool &r) {
        VerificaNodeParent(n, d, r);
    };
    // The text setGroups returns is not used further; a node's select comes from setGroupSQL.
    std::string sql;
    setGroups(FVerbasDAO->Groups, sql);
    grGrid.DataSet = FVerbasDAO;
    // Tells the grid which column plays which part. The names come from the leaf's dictionary,
    // except the item code, which must be called BDCODVER in every leaf's select.
    TCalcProperty p;
    p.FieldCodVerba = "BDCODVER";
    p.FieldRefVerba = Dicionario("BDREFV");
    p.FieldRefAuxVerba = Dicionario("BDREFAUXV");
    p.FieldIgnRefVerba = Dicionario("BDIGNREFV");
    p.FieldIgnValVerba = Dicionario("BDIGNVALV");
    p.FieldProvento = Dicionario("BDPROVENTO");
    p.FieldDesconto = Dicionario("BDDESCONTO");
    grGrid.SetCalcProperty(p);
    return FVerbasDAO;
}

void TfrConsulta_Padrao_Calculos_Treeview::FormClose() {
    delete FVerbasDAO;
    // The null pointer is what later calls test to return early instead of touching the deleted
    // object; the grid has to let go of it as well.
    FVerbasDAO = nullptr;
    grGrid.DataSet = nullptr;
    FListaBases.Clear();
    FDadosCalculo.reset();
    FValDep.pZeraValores();
    FDicionario.clear();
}

void TfrConsulta_Padrao_Calculos_Treeview::FormShow() {
    // The first marked situation item, in the menu's order, applies again.
    for (const TItemMenu &i : pmFiltrosColaborador.Itens)
        if (i.Checked) {
            const std::string nome = i.Name;
            ClicaSituacao(nome);
            if (TItemMenu *m = pmFiltrosColaborador.Item(nome))
                m->Checked = true;
            break;
        }
}

void TfrConsulta_Padrao_Calculos_Treeview::setGroups(TGroups &AItems, std::string &AGroupSQL) {
    if (FDadosCalculo)
        FDadosCalculo->SetGroups(AItems, AGroupSQL);
}

void TfrConsulta_Padrao_Calculos_Treeview::SetListaObj(const TFiltrosConsultaCalculo &prListaObj) {
    // The filters point to the edits, whose text is read anew at each rebuild. The edits must
    // therefore outlive this screen's use of them.
    FListaObj = prListaObj;
    pSetGroupsInTreeview();
}

int TfrConsulta_Padrao_Calculos_Treeview::ReferenciaDoFiltro(bool prZerada) const {
    // Reference 0 means no month at all, as when the caller gave no reference edit. Otherwise
    // ReferenciaAno decides whether the text is read as a year or as a month, and bad text throws.
    if (prZerada || !FListaObj.Referencia)
        return 0;
    return ReferenciaDoTexto(FListaObj.Referencia->Text, FListaObj.ReferenciaAno);
}

// Reads the edits, runs the leaf's tree select, fills the tree and opens its first leaf. Before
// FormCreate or after FormClose it does nothing.
void TfrConsulta_Padrao_Calculos_Treeview::pSetGroupsInTreeview() {
    if (!FVerbasDAO || !FDadosCalculo)
        return;
    const std::string empresas = CondicaoMultiSelecao(FListaObj.Empresa, "BDCODEMP");
    const std::string colaboradores = CondicaoMultiSelecao(FListaObj.Colaborador, "BDCODCOL");
    // The tree's rows go through a temporary object, since FVerbasDAO holds the item rows of the
    // selected node.
    TDAOFactory temp(nullptr, Dicionario("DATAMODULE"), Dicionario("TABLE"), Dicionario("PHYSICTABLE"));
    temp.SetCompentencia(GetRefMicro());
    const auto monta = [&](bool zerada) {
        const int ref = ReferenciaDoFiltro(zerada);
        std::string sql;
        // The class name chooses the select with the extra "calculated from/to" months, so a leaf
        // that needs them must carry exactly this name, upper or lower case aside.
        if (SameText(ClassName(), "TfrConsultaFolhaComplementar_Treeview")) {
            const int de = zerada || !FListaObj.CalculadoDe ? 0 : ReferenciaDoTexto(FListaObj.CalculadoDe->Text, false);
            const int ate =
                zerada || !FListaObj.CalculadoAte ? 0 : ReferenciaDoTexto(FListaObj.CalculadoAte->Text, false);
            sql = FDadosCalculo->SelectListaObjComp(empresas, colaboradores, de, ate, ref, FFiltroConsulta,
                                                    FSituacaoCol, FOrdemCol);
        } else
            sql = FDadosCalculo->SelectListaObj(empresas, colaboradores, ref, FFiltroConsulta, FSituacaoCol, FOrdemCol);
        temp.CommandText(sql);
    };
    // Both the date conversion and the select can throw. The second attempt drops reference and
    // from/to months but keeps companies, employees and situation; if it fails too, the exception
    // reaches the caller.
    try {
        monta(false);
    } catch (const std::exception &) {
        // A date the edit cannot give, or a select it breaks: the tree of every reference.
        monta(true);
    }
    FVerbasDAO->SetGroupsInTreeView(temp, tvGrupos.nos);
    if (tvGrupos.nos.empty()) {
        // A placeholder without a key stands for the empty result. Rows and totals are emptied as
        // well, or the figures of the previous selection would stay on screen.
        tvGrupos.nos.push_back({"", "Sem cálculos", {}, {}});
        tvGrupos.selecionado = "";
        Foco = "tvGrupos";
        FVerbasDAO->EsvaziaLinhas();
        pMontaBasesTotais();
        return;
    }
    // Goes down the first child at each level, so the screen opens on the deepest first node, for
    // instance one month of one employee, instead of a whole company.
    const TNoVisao *no = &tvGrupos.nos.front();
    while (!no->filhos.empty())
        no = &no->filhos.front();
    Foco = "tvGrupos";
    SelecionaNo(no->chave);
}

// Returns false for a key without a group, and leaves the selection, rows and totals as they were.
bool TfrConsulta_Padrao_Calculos_Treeview::SelecionaNo(const std::string &prChave) {
    TGroups grupo;
    if (!FVerbasDAO || !FVerbasDAO->GroupDoNo(prChave, grupo))
        return false;
    tvGrupos.selecionado = prChave;
    setGroupSQL(grupo);
    return true;
}

void TfrConsulta_Padrao_Calculos_Treeview::setGroupSQL(const TGroups &AGroup) {
    // The rows must be open before the two calls below: the grid's height and the totals both
    // depend on them.
    FVerbasDAO->AbreGrupo(FDadosCalculo->SelectSetGroupSQL(AGroup, *this));
    grGrid.UpdateHeightGrid();
    pMontaBasesTotais();
}

// --- filters --------------------------------------------------------------------------------------------------

void TfrConsulta_Padrao_Calculos_Treeview::MarcaSomente(TMenuTela &prMenu, const std::string &prItem) {
    for (TItemMenu &i : prMenu.Itens)
        i.Checked = SameText(i.Name, prItem);
}

void TfrConsulta_Padrao_Calculos_Treeview::SetFiltroConsulta(TReferenciaConsultaCalculo prFiltro) {
    // The mark is set before the early return, so clicking the active period leaves it marked. A
    // value other than year or all months marks the current month.
    MarcaSomente(pmFiltro, prFiltro == TReferenciaConsultaCalculo::rccAnoAtual       ? kAnoAtual
                           : prFiltro == TReferenciaConsultaCalculo::rccTodosOsMeses ? kTodosMeses
                                                                                     : kMesAtual);
    if (prFiltro == FFiltroConsulta)
        return;
    FFiltroConsulta = prFiltro;
    // The old nodes are cleared first, so the rebuild starts from an empty tree.
    tvGrupos.nos.clear();
    pSetGroupsInTreeview();
}

void TfrConsulta_Padrao_Calculos_Treeview::ClicaSituacao(const std::string &prItem) {
    TItemMenu *item = pmFiltrosColaborador.Item(prItem);
    if (!item)
        return;
    // A radio item: a click on the marked one clears it.
    const bool marca = !item->Checked;
    // Clearing all marks is only possible now that the item's former state is held in marca.
    for (TItemMenu &i : pmFiltrosColaborador.Itens)
        i.Checked = false;
    item->Checked = marca;
    TSituacaoFuncionario s = TSituacaoFuncionario::tcTodosFuncionarios;
    if (marca) {
        if (prItem == kSitAtivos)
            s = TSituacaoFuncionario::tcSomenteAtivos;
        else if (prItem == kSitDemitidos)
            s = TSituacaoFuncionario::tcSomenteDemitidos;
        else if (prItem == kSitAdmMes)
            s = TSituacaoFuncionario::tcSomenteAdmMes;
        else if (prItem == kSitDemMes)
            s = TSituacaoFuncionario::tcSomenteDemMes;
        else
            s = TSituacaoFuncionario::tcAfastadosMesInteiro;
    }
    // Only the situation changes; the order in force is passed on. With nothing marked the
    // situation covers all employees.
    SetFiltroSituacaoCol(s, FOrdemCol);
}

void TfrConsulta_Padrao_Calculos_Treeview::SetFiltroSituacaoCol(TSituacaoFuncionario prSituacao,
                                                                TTipoComboOrdenacao prOrdem) {
    // An unchanged pair skips the rebuild, which would run the queries again and move the
    // selection back to the first leaf.
    if (prSituacao == FSituacaoCol && prOrdem == FOrdemCol)
        return;
    // Both fields must be set before the rebuild, which reads them to write the select.
    FSituacaoCol = prSituacao;
    FOrdemCol = prOrdem;
    tvGrupos.nos.clear();
    pSetGroupsInTreeview();
    // The filter button stays pressed while a situation narrows the tree.
    spFiltrarDown = FSituacaoCol != TSituacaoFuncionario::tcTodosFuncionarios;
    pmOrdem.Item(kOrdCodigo)->Checked = FOrdemCol == TTipoComboOrdenacao::coCodigo;
    pmOrdem.Item(kOrdNome)->Checked = FOrdemCol != TTipoComboOrdenacao::coCodigo;
}

void TfrConsulta_Padrao_Calculos_Treeview::spRetirarFiltroClick() {
    for (TItemMenu &i : pmFiltrosColaborador.Itens)
        i.Checked = false;
    // Rebuilds the tree only if a situation was in force, and keeps the chosen order.
    SetFiltroSituacaoCol(TSituacaoFuncionario::tcTodosFuncionarios, FOrdemCol);
}

void TfrConsulta_Padrao_Calculos_Treeview::spFiltrarMouseLeave() {
    spFiltrarDown = FSituacaoCol != TSituacaoFuncionario::tcTodosFuncionarios;
}

// Shows or hides the auxiliary reference by its width, then shares the last known grid width out
// again, so the description column gives up or regains the space.
void TfrConsulta_Padrao_Calculos_Treeview::pmReferenciaAuxiliarClick() {
    FExibirRefAux = !FExibirRefAux;
    pmGrid.Item("pmReferenciaAuxiliar")->Checked = FExibirRefAux;
    grGrid.Coluna("BDREFAUXV")->Width = FExibirRefAux ? 140 : 0;
    AjustaCamposNoGrid(LarguraGrade);
    AjustaTotais();
}

bool TfrConsulta_Padrao_Calculos_Treeview::FormKeyDown(int prTecla, int prShift) {
    // Escape leads back to the tree from elsewhere on the screen. Within the tree, or with Shift
    // held, the result is false and the key stays unhandled.
    if (prTecla == teclas::VK_ESCAPE && !(prShift & ssShift) && Foco != "tvGrupos") {
        Foco = "tvGrupos";
        return true;
    }
    return false;
}

// --- totals ---------------------------------------------------------------------------------------------------

void TfrConsulta_Padrao_Calculos_Treeview::pMontaBasesTotais() {
    // Everything restarts from zero because the method runs again for each selected node. The zero
    // keys make the first row's calculation count as a new one.
    FListaBases.Clear();
    FValDep.pZeraValores();
    wProventos = wDescontos = wINSS = wFGTS = wIRRF = wSalFam = wSalario = Currency();
    wChaveEmp = wChaveCol = wChaveRef = 0;
    if (FVerbasDAO) {
        TDAOFactory &d = *FVerbasDAO;
        for (d.First(); !d.Eof(); d.Next()) {
            const int tipo = Inteiro(d, "BDTIPOCODVER");
            // Kinds 2 and above are informative: they count as zero in earnings and deductions.
            const Currency prov = tipo < 2 ? Dinheiro(d, "BDPROVENTO") : Currency();
            const Currency desc = tipo < 2 ? Dinheiro(d, "BDDESCONTO") : Currency();
            wProventos += prov;
            wDescontos += desc;
            // A new calculation's values count once, when its first row is met, before the additions of
            // its own rows below (the vacation record is the row's calculation's, not the previous one's).
            // The values of every calculation of the group add up: a company's node totals its employees.
            const int emp = Inteiro(d, "BDCODEMP"), col = Inteiro(d, "BDCODCOL"), ref = Inteiro(d, "BDREF");
            // Only the previous key is remembered, so the select must keep a calculation's rows
            // together. If the rows came for employees 5, 6 and 5 again, the header values of 5
            // would be added twice.
            if (emp != wChaveEmp || col != wChaveCol || ref != wChaveRef) {
                wChaveEmp = emp;
                wChaveCol = col;
                wChaveRef = ref;
                wSalario += Dinheiro(d, "BDSALBASE");
                FValDep.FValorDepFolhaNormal += Dinheiro(d, "BDDEP");
                wINSS += Dinheiro(d, "BDINSS");
                wIRRF += Dinheiro(d, "BDIRRF");
                wFGTS += Dinheiro(d, "BDFGTS");
            }
            if (tipo == 0 || tipo == 1) {
                const TVerbaProvDesc pd = tipo == 0 ? TVerbaProvDesc::vpdProvento : TVerbaProvDesc::vpdDesconto;
                const Currency valor = tipo == 0 ? prov : desc;
                const int cod = Inteiro(d, "BDCODVER");
                const std::string descr = d.FindField("BDDESCVER") >= 0 ? d.FN("BDDESCVER").AsString() : "";
                // Files the item under a base only for incidences 1 to 3; 0, also the result of a
                // null or absent column, means it does not belong there.
                const auto arquiva = [&](TTipoBase base, int incidencia) {
                    if (incidencia > 0 && incidencia <= 3)
                        FListaBases.pAdd(base, static_cast<TVerbaIncidencia>(incidencia), cod, descr, pd, valor, "");
                };
                arquiva(TTipoBase::baseINSS, Inteiro(d, "BDINSSVER"));
                arquiva(TTipoBase::baseFGTS, Inteiro(d, "BDFGTSVER"));
                arquiva(TTipoBase::baseIRRF, Inteiro(d, "BDIRVER"));
                // RAIS, family allowance and PIS have a yes or no mark instead of a kind of
                // incidence, so a yes is filed as 1.
                arquiva(TTipoBase::baseRais, Marcado(d, "BDRAISVER") ? 1 : 0);
                arquiva(TTipoBase::baseSalFamilia, Inteiro(d, "BDBASESFVER") != 0 ? 1 : 0);
                arquiva(TTipoBase::basePIS, Marcado(d, "BDPISVER") ? 1 : 0);
            }
            const std::string classe = d.FindField("BDCLAVER") >= 0 ? d.FN("BDCLAVER").AsString() : "";
            // Adding both sides takes the value whichever of the two columns holds it.
            if (StringToClasseVerbaNivel3(classe) == cvN3_SalarioFamilia)
                wSalFam += prov + desc;
            if (Inteiro(d, "BDCODVER") == 91025) {
                std::unique_ptr<TFeriasRefMGR> ferias(TFeriasRefMGR::CreateMgr(this));
                ferias->Select_Calc("BDCODEMP = " + std::to_string(emp), "BDCODCOL = " + std::to_string(col));
                // The records are selected by company and employee alone, so the loop picks those
                // of the row's month. Their INSS and FGTS are added to the header's values.
                for (ferias->First(); !ferias->Eof(); ferias->Next())
                    if (ferias->GetREFFE() == ref) {
                        wINSS += ferias->GetVALORINSSRFE();
                        wFGTS += ferias->GetVALORFGTSRFE();
                    }
            }
            // The INSS items of the 13th salary.
            if (ComparaClassificacoes(classe, "9.010.0.7") || ComparaClassificacoes(classe, "9.010.0.6"))
                wINSS += Dinheiro(d, "BDDESCONTO");
        }
        // The loop left the rows at their end; going back to the first gives the grid its starting
        // position.
        d.First();
        // The keys still hold the last calculation met, and with no rows the hook is skipped. It
        // runs before the labels are filled, so what it changes in the list of bases shows in
        // them.
        if (wChaveEmp != 0 && wChaveCol != 0 && wChaveRef != 0)
            AfterCarregaVerbas(wChaveEmp, wChaveCol, wChaveRef, FListaBases);
    }
    pnProventos.Caption = Mascara(wProventos) + " ";
    pnDescontos.Caption = Mascara(wDescontos) + " ";
    // A negative net amount appears in red, zero or more in blue.
    const Currency liquido = wProventos - wDescontos;
    pnTotal.Caption = Mascara(liquido) + " ";
    pnTotal.Cor = liquido < Currency() ? "#ff0000" : "#0000ff";
    lbBFGTS.Caption = Mascara(FListaBases.fValorBase(TTipoBase::baseFGTS));
    lbVFGTS.Caption = Mascara(wFGTS);
    lbBINSS.Caption = Mascara(FListaBases.fValorBase(TTipoBase::baseINSS));
    lbVInss.Caption = Mascara(wINSS);
    // The dependents' deductions come off the sum of the taxed items. With items of 1,000 and
    // deductions of 1,200 the result is -200, and the label shows "0".
    const Currency baseIR = FListaBases.fValorBase(TTipoBase::baseIRRF) - FValDep.FValorDepFolhaNormal -
                            FValDep.FValorDepFerias - FValDep.FValorDep13Salario;
    lbBIRRF.Caption = baseIR < Currency() ? "0" : Mascara(baseIR);
    lbVIRRF.Caption = Mascara(wIRRF);
    lbSalario.Caption = Mascara(wSalario);
    lbBRais.Caption = Mascara(FListaBases.fValorBase(TTipoBase::baseRais));
    lbBSalFam.Caption = Mascara(FListaBases.fValorBase(TTipoBase::baseSalFamilia));
    lbVSalFam.Caption = Mascara(wSalFam);
}

// Styles one cell: the item's kind sets its look, and either ignore flag marks the whole row as
// frozen.
void TfrConsulta_Padrao_Calculos_Treeview::grGridMostraDado(TDAOFactory &d, const TColunaDBGrid &c, TCelulaVisao &cel) {
    const int tipo = Inteiro(d, "BDTIPOCODVER");
    const bool ignRef = Marcado(d, "BDIGNREFV"), ignVal = Marcado(d, "BDIGNVALV");
    if (tipo == 1)
        cel.estilo.push_back("desconto");
    else if (tipo == 0)
        cel.estilo.push_back("provento");
    if (ignRef || ignVal)
        cel.estilo.push_back("linha-congelada");
    const std::string &f = c.FieldName;
    // Only the cell a flag refers to is marked itself: for a deduction with BDIGNVALV set that is
    // BDDESCONTO, while its empty BDPROVENTO cell is not.
    if ((SameText(f, "BDREFV") && ignRef) || (SameText(f, "BDDESCONTO") && tipo == 1 && ignVal) ||
        (SameText(f, "BDPROVENTO") && tipo == 0 && ignVal))
        cel.estilo.push_back("campo-congelado");
    // Zeros in these four columns are shown as blanks, so an earning leaves its deduction cell
    // empty.
    for (const char *zero : {"BDREFAUXV", "BDREFV", "BDPROVENTO", "BDDESCONTO"})
        if (SameText(f, zero) && Dinheiro(d, zero) == Currency())
            cel.texto.clear();
}

// Gives the description column whatever width the other visible columns leave. With a grid of 900,
// the auxiliary reference hidden and the initial widths, the others take 64 + 3 * 130 = 454 in
// four columns, leaving 900 - 10 - 454 - 4 = 432.
void TfrConsulta_Padrao_Calculos_Treeview::AjustaCamposNoGrid(int prLarguraGrade) {
    LarguraGrade = prLarguraGrade;
    int outras = 0, visiveis = 0;
    for (const TColunaDBGrid &c : grGrid.Columns)
        if (c.Visible() && !SameText(c.FieldName, "BDDESCVER")) {
            outras += c.Width;
            ++visiveis;
        }
    // One grid line after each column but the last.
    const int largura = prLarguraGrade - 10 - outras - visiveis;
    // In a grid too narrow for the other columns the description keeps a width of 1 rather than
    // zero or a negative one.
    grGrid.Coluna("BDDESCVER")->Width = largura > 0 ? largura : 1;
}

// Copies the current widths of the two value columns for the totals, so it has to be called again
// whenever those widths change.
void TfrConsulta_Padrao_Calculos_Treeview::AjustaTotais() {
    LarguraDescontos = grGrid.Coluna("BDDESCONTO")->Width;
    LarguraProventos = grGrid.Coluna("BDPROVENTO")->Width;
    for (TPainelTexto *p : {&pnGDesconto, &pnDescontos, &pnPnTotal, &pnTotal, &pnGProvento, &pnProventos})
        p->Alinhamento = "direita";
}

} // namespace folha
