#include "screens/calculo/uPadraoCalc_Individual.h"
#include "engine/uTipoCalculoIR.h"

#include "engine/uCalculo.h"
#include "foundation/uInssDadosDBMGR.h"
#include "foundation/uIrDadosDBMGR.h"
#include "foundation/uSalMinDBMGR.h"
#include "foundation/uString_JOV.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovcomp/uUsuarioMGR.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uFeriadosMGR.h"

#include <cmath>

namespace folha {

namespace {

using namespace teclas;
constexpr int VK_PAGEDOWN = VK_NEXT;

std::string MesAno(int prRef) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d/%04d", prRef % 100, prRef / 100);
    return s;
}

} // namespace

TfrPadraoCalc_Individual::TfrPadraoCalc_Individual(TComponent *prOwner)
    : TTela(prOwner), sgVerbas(new TStringGrid_Calculo(this)) {
    auto nomeia = [](auto &c, const char *n) { c.Name = n; };
    nomeia(edCODEMP, "edCODEMP");
    nomeia(edCODCOL, "edCODCOL");
    edCODEMP.Owner = edCODCOL.Owner = this;
    edCODEMP.TipoCodigoJOV = TTypeCodeJOV::tcEmpresas;
    edCODCOL.TipoColCon = TTipoColCon::tcColaborador;
    edCODCOL.EditMaster = &edCODEMP;
    nomeia(spOK, "spOK");
    spOK.Caption = "Gravar";
    spOK.Hint = "Gravar";
    spExcluir.Caption = "Excluir";
    spExcluir.Hint = "Excluir";
    spRecalcularFolha.Caption = "Recalcular";
    nomeia(spExcluir, "spExcluir");
    nomeia(spPrimeiroRegistro, "spPrimeiroRegistro");
    nomeia(spRegistroAnterior, "spRegistroAnterior");
    nomeia(spProximoRegistro, "spProximoRegistro");
    nomeia(spUltimoRegistro, "spUltimoRegistro");
    nomeia(spConsulta, "spConsulta");
    nomeia(spRecalcularFolha, "spRecalcularFolha");
    spRecalcularFolha.Hint = "Recalcular folha";
    // Nothing to store, delete or recalculate until a calculation is on screen.
    spOK.Enabled = spExcluir.Enabled = spRecalcularFolha.Enabled = false;
    nomeia(lbStatusLabel, "lbStatusLabel");
    pgcBase.Name = "pgcBase";
    pgcBase.AddPage("tsBasesTotais", "Bases e totais");
    pgcBase.AddPage("tsAdmissionais", "Admissionais");
    pgcBase.AddPage("tsCadastrais", "Cadastrais");
    pgcBase.AddPage("tsCalculo", "Cálculo");
    pgcBase.OnChange = [this] { pgcBaseChange(); };
    pnFormulas.Hint = "Exibe a fórmula da verba";
    sgVerbas->PanelFormula = &pnFormulas;
    sgVerbas->PrivilegioForm = this;
    sgVerbas->OnF5 = [this](TStringGrid_Calculo &g, TListaVerbasGrid &l) { sgVerbasF5(g, l); };
    sgVerbas->OnCtrlF5 = [this](TStringGrid_Calculo &g, TListaVerbasGrid &l) { sgVerbasCtrlF5(g, l); };
    sgVerbas->OnInsert = [this](TComponent &) { CarregaPlanilhaLancamentos(); };
    struct Painel {
        TPainelTexto *p;
        const char *nome, *caption;
    };
    for (const Painel &p : std::initializer_list<Painel>{{&pnDescINSS, "pnDescINSS", "INSS"},
                                                         {&pnBaseINSS, "pnBaseINSS", "0,00"},
                                                         {&pnValorINSS, "pnValorINSS", "0,00"},
                                                         {&pnDescIR, "pnDescIR", "IRRF"},
                                                         {&pnBaseIR, "pnBaseIR", "0,00"},
                                                         {&pnValorIR, "pnValorIR", "0,00"},
                                                         {&pnValorDebito, "pnValorDebito", "0,00"},
                                                         {&pnValorCredito, "pnValorCredito", "0,00"},
                                                         {&pnDescDiferenca, "pnDescDiferenca", "Diferença"},
                                                         {&pnValorDiferenca, "pnValorDiferenca", "0,00"},
                                                         {&lbProvDesc, "lbProvDesc", "Totais: "},
                                                         {&pnProventos, "pnProventos", "0,00"},
                                                         {&pnDescontos, "pnDescontos", "0,00"},
                                                         {&lbLiquido, "lbLiquido", "Salário líquido: "},
                                                         {&pnLiquido, "pnLiquido", "R$ 0,00"},
                                                         {&pnTabINSS, "pnTabINSS", ""},
                                                         {&pnTabINSS_Ref, "pnTabINSS_Ref", "  /"},
                                                         {&pnLimiteINSS, "pnLimiteINSS", ""},
                                                         {&pnTabIR, "pnTabIR", ""},
                                                         {&pnTabIR_Ref, "pnTabIR_Ref", "  /"},
                                                         {&pnBasesTipoCalc, "pnBasesTipoCalc", ""},
                                                         {&pnTabSalMin, "pnTabSalMin", ""},
                                                         {&pnTabSalMin_Ref, "pnTabSalMin_Ref", "  /"},
                                                         {&pnDiasUteis, "pnDiasUteis", ""},
                                                         {&pnDomFeri, "pnDomFeri", ""},
                                                         {&pnDiaFecha, "pnDiaFecha", ""},
                                                         {&pnCodClasse, "pnCodClasse", ""},
                                                         {&pnDescClasse, "pnDescClasse", ""},
                                                         {&pnSexo, "pnSexo", ""},
                                                         {&pnEmail, "pnEmail", ""},
                                                         {&pnDataNasc, "pnDataNasc", ""},
                                                         {&pnIdade, "pnIdade", ""}}) {
        p.p->Name = p.nome;
        p.p->Caption = p.caption;
    }
    pnLimiteINSS.Hint = "Limite de desconto de INSS";
    RegistraComandosBase();
}

TfrPadraoCalc_Individual::~TfrPadraoCalc_Individual() { FormDestroy(); }

void TfrPadraoCalc_Individual::FormDestroy() { LiberaArrendamento(); }

void TfrPadraoCalc_Individual::FormCreate() {
    FDAORural = std::make_unique<TSQLMGR>(nullptr);
    FDAOAux = std::make_unique<TSQLMGR>(nullptr);
    FPodeConfirmar = true;
    FDAOVerbas = GetDAOVerbas();
    FPodeCarregar = true;
    FEstaInserindo = false;
    lbProvDesc.Negrito = lbLiquido.Negrito = pnLiquido.Negrito = true;
    pnProventos.Alinhamento = pnDescontos.Alinhamento = pnLiquido.Alinhamento = "direita";
    FLogEvent.InicializaVariaveis(-1);
    FLogEvent.SetTipoAcao(logProcesso);
}

std::string TfrPadraoCalc_Individual::Mascara(Currency prValor, int prTamanho) {
    return Trim(TString_JOV::GetMascara(prValor, prTamanho, 2));
}

// --- focus ---------------------------------------------------------------------------------------------------

bool TfrPadraoCalc_Individual::CanFocus(const std::string &prControle) {
    if (!Habilitado)
        return false;
    if (prControle == "edCODEMP")
        return edCODEMP.CanFocus();
    if (prControle == "edCODCOL")
        return edCODCOL.CanFocus();
    if (prControle == "sgVerbas")
        return true;
    if (prControle == "pgcBase")
        return pgcBase.CanFocus();
    if (FEditReferencia && prControle == FEditReferencia->Name)
        return FEditReferencia->CanFocus();
    return false;
}

bool TfrPadraoCalc_Individual::SetFocus(const std::string &prControle) {
    if (!CanFocus(prControle))
        return false;
    Foco = prControle;
    return true;
}

void TfrPadraoCalc_Individual::FocoColaboradorOuEmpresa() {
    if (!SetFocus("edCODCOL"))
        SetFocus("edCODEMP");
}

// --- status and buttons ----------------------------------------------------------------------------------

void TfrPadraoCalc_Individual::StatusZerado() {
    lbStatusLabel.Caption.clear();
    imStatus.clear();
}
void TfrPadraoCalc_Individual::StatusInserindo() {
    lbStatusLabel.Caption = "Novo registro";
    imStatus = "inserindo";
}
void TfrPadraoCalc_Individual::StatusAlterando() {
    lbStatusLabel.Caption = "Alterando";
    imStatus = "editando";
}
void TfrPadraoCalc_Individual::StatusGravado() {
    lbStatusLabel.Caption = ExisteFolhaAutomatica() ? "Gravado Kavro" : "Gravado";
    imStatus = "gravado";
}

void TfrPadraoCalc_Individual::Habilita() {
    for (TBotaoTela *b : {&spPrimeiroRegistro, &spRegistroAnterior, &spProximoRegistro, &spUltimoRegistro, &spConsulta})
        b->Enabled = true;
}
void TfrPadraoCalc_Individual::Desabilita() {
    for (TBotaoTela *b : {&spPrimeiroRegistro, &spRegistroAnterior, &spProximoRegistro, &spUltimoRegistro, &spConsulta})
        b->Enabled = false;
}

void TfrPadraoCalc_Individual::ExecuteBalloonPermissions(int prPermissoes) {
    sgVerbas->SetPodeCalcular((prPermissoes & tpUpdate) || (prPermissoes & tpInsert));
    Balao = TBalao{};
    if ((prPermissoes & tpDelete) && (prPermissoes & tpUpdate) && (prPermissoes & tpInsert))
        return;
    Balao.Titulo = "Permissões do usuário";
    Balao.Duracao = 5;
    Balao.Linhas.push_back(WP_NOMEUSUARIO() + ", você não tem permissão para as seguintes ações:");
    if (!(prPermissoes & tpDelete))
        Balao.Linhas.push_back(" - excluir ");
    if (!(prPermissoes & tpUpdate))
        Balao.Linhas.push_back(" - alterar ");
    if (!(prPermissoes & tpInsert))
        Balao.Linhas.push_back(" - incluir ");
    Balao.Visivel = true;
}

// --- loading and calculating -------------------------------------------------------------------------------

void TfrPadraoCalc_Individual::BeforeOnLoadOrExecuteCalculo(bool &) { FLogEvent.InicializaVariaveis(1); }

void TfrPadraoCalc_Individual::BeforeGridVerbasEnter(bool &prPodeEntrarGridVerbas) {
    prPodeEntrarGridVerbas = true;
    sgVerbas->CasasDecimais = 2;
    if (!edCODCOL.HasValue()) {
        prPodeEntrarGridVerbas = false;
        DlgInfOk("Código do colaborador/contribuinte não informado!");
    }
}

void TfrPadraoCalc_Individual::OnLoadOrExecuteCalculo() {
    tlbCadastro_Padrao_Pai = true;
    BeforeOnLoadOrExecuteCalculo(FPodeCarregar);
    sgVerbas->CarregaFormulasVerbas = true;
    if (FPodeCarregar) {
        bool continua = true;
        BeforeGridVerbasEnter(continua);
        bool bloqueado = ExecuteBloqueioCalculo(TTypeMessageBloq::tmbInconsistencia, true, FPrevia);
        if (bloqueado && FSenhaErradaOuCancelou) {
            FBloqueiaEntradaGridQuandoErraSenha = true;
            FSenhaErradaOuCancelou = false;
        }
        // Another screen is changing this calculation: this one only shows it.
        if (!bloqueado && continua)
            if (const std::string outro = ArrendadoPor(); !outro.empty()) {
                DlgInfOk("O cálculo deste colaborador nesta competência está sendo alterado por " + outro +
                         " em outra tela: aqui ele é mostrado apenas para consulta.");
                bloqueado = true;
            }
        const int direitos = TPermissaoUtil::getPermissions(ClassName());
        ExecuteBalloonPermissions(direitos);
        if (!(direitos & tpSearch)) {
            continua = false;
            spConsulta.Enabled = false;
        }
        if (!continua) {
            if (!SetFocus("edCODCOL") && !SetFocus("edCODEMP"))
                pFocoAposColaborador();
        } else {
            Desabilita();
            spRecalcularFolha.Enabled = (direitos & tpUpdate) || (direitos & tpInsert);
            const bool gravar = FPodeConfirmar && ((direitos & tpInsert) || (direitos & tpUpdate));
            if (!FTeclouEsc && !GetInconsistenciaRefCalc()) {
                if (!PodeEntrarGrid()) {
                    // Nothing is on screen to recalculate (F5 would calculate an employee just refused).
                    spRecalcularFolha.Enabled = false;
                    Habilita();
                    if (!SetFocus("edCODCOL") && !SetFocus("edCODEMP"))
                        pFocoAposColaborador();
                } else {
                    pgcBase.SetActivePage("tsBasesTotais");
                    if (bloqueado) {
                        // A locked screen shows what is stored, read-only, and calculates nothing new.
                        if (ExisteFolha()) {
                            CarregaFolha();
                            sgVerbas->CarregaFormulasVerbas = false;
                            sgVerbas->SetListaVerbasGrid(*FDAOVerbas);
                            CarregaBases();
                            sgVerbas->SetAlterouCalculo(false);
                            StatusGravado();
                            FEstaInserindo = false;
                        }
                        spExcluir.Enabled = spOK.Enabled = spRecalcularFolha.Enabled = false;
                        sgVerbas->TipoCalculo = GetTipoCalculo();
                    } else if (ExisteFolha()) {
                        CarregaFolha();
                        sgVerbas->CarregaFormulasVerbas = false;
                        sgVerbas->SetListaVerbasGrid(*FDAOVerbas);
                        CarregaBases();
                        sgVerbas->SetAlterouCalculo(false);
                        spExcluir.Enabled = (direitos & tpDelete) && sgVerbas->PodeCalcular();
                        spOK.Enabled = gravar;
                        spRecalcularFolha.Enabled = sgVerbas->PodeCalcular();
                        StatusGravado();
                        FEstaInserindo = false;
                        sgVerbas->TipoCalculo = GetTipoCalculo();
                    } else {
                        NovoCalculo();
                        StatusInserindo();
                        FEstaInserindo = direitos & tpInsert;
                        spExcluir.Enabled = false;
                        spOK.Enabled = gravar;
                        sgVerbas->TipoCalculo = GetTipoCalculo();
                    }
                    AfterGridVerbasEnter();
                }
            }
        }
    }
    AfterOnLoadOrExecuteCalculo();
    FPodeCarregar = true;
}

void TfrPadraoCalc_Individual::OnLoadCalculo() {
    tlbCadastro_Padrao_Pai = true;
    BeforeOnLoadCalculo(FPodeCarregar);
    if (FPodeCarregar) {
        if (ExisteFolha()) {
            CarregaFolha();
            sgVerbas->SetListaVerbasGrid(*FDAOVerbas);
            sgVerbas->TipoCalculo = GetTipoCalculo();
            CarregaBases();
            sgVerbas->SetAlterouCalculo(false);
            spExcluir.Enabled = spRecalcularFolha.Enabled = sgVerbas->PodeCalcular();
            spOK.Enabled = false;
            StatusGravado();
            FEstaInserindo = false;
        } else {
            sgVerbas->LimpaGrid();
            ZeraBases();
            StatusZerado();
            FEstaInserindo = false;
            spExcluir.Enabled = false;
            sgVerbas->TipoCalculo = GetTipoCalculo();
        }
        AfterOnLoadCalculo();
    }
    FPodeCarregar = true;
}

void TfrPadraoCalc_Individual::NovoCalculo() {
    if (sgVerbas->TemVerbasCongeladasNoCalculo() && !sgVerbas->TemPermissaoDesCongelar())
        return;
    CalculaNaTela(true);
}

void TfrPadraoCalc_Individual::Recalcula() { CalculaNaTela(false); }

void TfrPadraoCalc_Individual::CalculaNaTela(bool prNovo) {
    IStatusProcesso &status = StatusProcesso();
    status.Inicia("Calculando, aguarde...", 0);
    Habilitado = false;
    struct Reabilita {
        TfrPadraoCalc_Individual &f;
        IStatusProcesso &s;
        ~Reabilita() {
            f.Habilitado = true;
            s.Termina();
            f.Foco = "sgVerbas";
        }
    } reabilita{*this, status};
    RollbackCalculo();
    pInicioContabilizacao();
    // A new calculation starts from the configuration; a recalculation from the grid's rows as they stand.
    if (prNovo)
        sgVerbas->LimpaGrid();
    TListaVerbasGrid &lista = sgVerbas->GetListaVerbasGrid();
    if (prNovo)
        CalculaFolha(lista);
    else
        RecalculaFolha(lista);
    lista.Ordena();
    sgVerbas->CarregaGrid();
    CarregaBases();
    pFimContabilizacao();
    sgVerbas->SetAlterouCalculo(true);
    spOK.Enabled = FPodeConfirmar;
    TomaArrendamento();
}

void TfrPadraoCalc_Individual::sgVerbasF5(TStringGrid_Calculo &, TListaVerbasGrid &) {
    if (!spRecalcularFolha.Enabled || !spRecalcularFolha.Visible)
        return;
    if (!FEstaInserindo)
        StatusAlterando();
    Recalcula();
}

void TfrPadraoCalc_Individual::sgVerbasCtrlF5(TStringGrid_Calculo &, TListaVerbasGrid &) {
    if (!spRecalcularFolha.Enabled || !spRecalcularFolha.Visible)
        return;
    if (FEstaInserindo)
        StatusInserindo();
    else
        StatusAlterando();
    NovoCalculo();
}

void TfrPadraoCalc_Individual::sgVerbasExit() {
    ExitCalculoComClick();
    FSairComClick = FSairComESC = true;
    spRecalcularFolha.Enabled = false;
}

void TfrPadraoCalc_Individual::spRecalcularFolhaClick() {
    if (ContextoHost().ImportandoConcorrentes)
        sgVerbas->ExecuteF5();
    else
        sgVerbas->ExecuteCtrlF5();
}

bool TfrPadraoCalc_Individual::ExitCalculo() {
    bool sai;
    const bool alterou = sgVerbas->AlterouCalculo();
    if (!alterou || ContextoHost().ImportandoConcorrentes ||
        MessageDlgJOV("Deseja abandonar as alterações feitas no cálculo?", TTipoMensagem::tmConfirmacao,
                      {{"Sim", mrYes}, {"Não", mrNo}, {"Cancelar", mrCancel}}) == mrYes) {
        const bool gridAtivo = GridFocado();
        sgVerbas->LimpaGrid();
        ZeraBases();
        Habilita();
        StatusZerado();
        if (alterou) {
            RollbackCalculo();
            sgVerbas->SetAlterouCalculo(false);
        }
        LiberaArrendamento();
        SaiDoCalculo();
        if (gridAtivo)
            FocoColaboradorOuEmpresa();
        FPodeCarregar = true;
        sai = true;
    } else {
        FPodeCarregar = false;
        if (!GridFocado())
            SetFocus("sgVerbas");
        sai = false;
    }
    imContabilizacao.clear();
    imContabilizacaoClicavel = false;
    return sai;
}

void TfrPadraoCalc_Individual::ExitCalculoComClick() {
    if (!FSairComClick)
        return;
    if (ExitCalculo()) {
        Habilita();
        spRecalcularFolha.Enabled = false;
        FPodeCarregar = true;
    } else
        FPodeCarregar = false;
}

void TfrPadraoCalc_Individual::ExitCalculoComESC() {
    if (!FSairComESC)
        return;
    if (ExitCalculo()) {
        FSairComClick = false;
        Habilita();
        spRecalcularFolha.Enabled = false;
    }
}

// --- edits ---------------------------------------------------------------------------------------------------

void TfrPadraoCalc_Individual::edCODEMPEnter() {
    spOK.Enabled = spExcluir.Enabled = false;
    lbStatusLabel.Caption.clear();
    pgcBase.SetActivePage("tsBasesTotais");
    tlbCadastro_Padrao_Pai = false;
    LimpaOutrasInformacoes();
    FTeclouEsc = false;
}

void TfrPadraoCalc_Individual::edCODEMPExit() {
    if (FTeclouEsc || edCODEMP.Inconsistencia)
        return;
    if (edCODEMP.HasValue()) {
        Select_Processo_Calc();
        return;
    }
    ContextoHost().Empresa = 0;
    if (AbreCalculoGeral(Owner())) {
        FormClose();
        return;
    }
    edCODEMP.Text.clear();
    DlgInfOk("Favor informar o código da empresa");
    SetFocus("edCODEMP");
}

void TfrPadraoCalc_Individual::edCODCOLEnter() {
    spOK.Enabled = spExcluir.Enabled = false;
    if (lbStatusLabel.Caption != "Gravado" && lbStatusLabel.Caption != "Gravado Kavro")
        lbStatusLabel.Caption.clear();
    pgcBase.SetActivePage("tsBasesTotais");
    tlbCadastro_Padrao_Pai = true;
    FTeclouEsc = false;
}

void TfrPadraoCalc_Individual::edCODCOLExit(int prTeclaSaida, int prShift) {
    const bool voltando = (prTeclaSaida == VK_TAB && prShift == ssShift) || prTeclaSaida == VK_UP;
    if (FTeclouEsc || edCODCOL.Inconsistencia || voltando || edCODCOL.HasValue())
        return;
    ContextoHost().Empresa = 0;
    if (AbreCalculoGeral(Owner())) {
        FormClose();
        return;
    }
    edCODCOL.Text.clear();
    DlgInfOk("Favor informar o código do colaborador");
    SetFocus("edCODCOL");
}

// --- keyboard ------------------------------------------------------------------------------------------------

void TfrPadraoCalc_Individual::FormKeyDown(int prTecla, int prShift) {
    FTeclouEsc = prTecla == VK_ESCAPE;
    FSairComClick = FSairComESC = true;
    if (sgVerbas->EstaEditando()) {
        sgVerbas->NewEditKeyDown(prTecla, prShift);
        return;
    }
    const bool grid = GridFocado();
    if (prShift == ssAlt && !grid) {
        if (prTecla == VK_LEFT)
            spRegistroAnterior.Click();
        else if (prTecla == VK_RIGHT)
            spProximoRegistro.Click();
        else if (prTecla == VK_HOME)
            spPrimeiroRegistro.Click();
        else if (prTecla == VK_END)
            spUltimoRegistro.Click();
        return;
    }
    if (prShift == ssCtrl && prTecla == VK_DELETE && spExcluir.Enabled && spExcluir.Visible) {
        spExcluir.Click();
        return;
    }
    if (prTecla == VK_PAGEDOWN && prShift == ssNenhum && grid && spOK.Enabled) {
        spOK.Click();
        return;
    }
    if (prTecla == VK_ESCAPE && prShift == ssNenhum) {
        if (grid) {
            FSairComESC = true;
            FSairComClick = false;
            ExitCalculoComESC();
        } else if (Foco == "edCODEMP") {
            FormClose();
        } else if (Foco == "edCODCOL") {
            SetFocus("edCODEMP");
        } else if (!SetFocus("edCODCOL"))
            SetFocus("edCODEMP");
        return;
    }
    if (grid)
        sgVerbas->KeyDown(prTecla, prShift);
}

// --- parameters and closing --------------------------------------------------------------------------------

void TfrPadraoCalc_Individual::SetListaObj(const TListaObj &prLista) {
    if (prLista.empty())
        return;
    if (Owner() && UpperCase(Owner()->Name).substr(0, 24) == "FRRELATORIORESUMOESOCIAL")
        return;
    if (const int *emp = std::any_cast<int>(&prLista[0])) {
        edCODEMP.SetText(std::to_string(*emp));
        SetFocus("edCODEMP");
    }
    if (prLista.size() > 1)
        if (const int *col = std::any_cast<int>(&prLista[1])) {
            edCODCOL.SetText(std::to_string(*col));
            SetFocus("edCODCOL");
        }
}

void TfrPadraoCalc_Individual::FormClose() {
    FFechou = true;
    LiberaArrendamento();
    if (ContextoHost().RelatorioDono.empty() || !FInseriuAlterouCalcRel)
        return;
    if (DlgConfSimNao("Atualizar a visualização do relatório " + ContextoHost().RelatorioDono + "?") == mrYes) {
        Habilitado = false;
        TPackagesUtil::CarregaForm("AtualizaRelatorio", Owner());
    }
}

// --- commands and view -------------------------------------------------------------------------------------

void TfrPadraoCalc_Individual::RegistraComando(const std::string &prControle, const std::string &prEvento,
                                               TComando prComando) {
    FComandos[prControle][prEvento] = std::move(prComando);
}

namespace {
int ArgInt(const TArgsComando &a, const char *n, int padrao = 0) {
    auto it = a.find(n);
    return it == a.end() || it->second.IsNull() ? padrao : static_cast<int>(it->second.AsInt64());
}
std::string ArgTexto(const TArgsComando &a, const char *n) {
    auto it = a.find(n);
    return it == a.end() || it->second.IsNull() ? std::string() : it->second.AsString();
}
} // namespace

void TfrPadraoCalc_Individual::RegistraComandosBase() {
    auto campo = [this](TCampoTela &c, std::function<void()> entrar, std::function<void(const TArgsComando &)> sair) {
        RegistraComando(c.Name, "entrar", [this, &c, entrar](const TArgsComando &) {
            Foco = c.Name;
            entrar();
        });
        RegistraComando(c.Name, "sair", std::move(sair));
        RegistraComando(c.Name, "alterar", [&c](const TArgsComando &a) { c.SetText(ArgTexto(a, "texto")); });
    };
    campo(
        edCODEMP, [this] { edCODEMPEnter(); }, [this](const TArgsComando &) { edCODEMPExit(); });
    // The keys of the lookup edits: F4 opens the registration, F9 the list of its table.
    for (TEdit_Codigo_Search *e : {&edCODEMP, &edCODCOL})
        RegistraComando(e->Name, "tecla", [e](const TArgsComando &a) {
            int tecla = ArgInt(a, "tecla");
            e->KeyDown(tecla, ArgInt(a, "shift"));
        });
    campo(
        edCODCOL, [this] { edCODCOLEnter(); },
        [this](const TArgsComando &a) { edCODCOLExit(ArgInt(a, "tecla"), ArgInt(a, "shift")); });
    for (TBotaoTela *b : {&spOK, &spExcluir, &spPrimeiroRegistro, &spRegistroAnterior, &spProximoRegistro,
                          &spUltimoRegistro, &spConsulta, &spRecalcularFolha})
        RegistraComando(b->Name, "clicar", [b](const TArgsComando &) { b->Click(); });
    spOK.OnClick = [this] { spOKClick(); };
    spExcluir.OnClick = [this] { spExcluirClick(); };
    spRecalcularFolha.OnClick = [this] { spRecalcularFolhaClick(); };
    spPrimeiroRegistro.OnClick = [this] { PrimeiroRegistro(); };
    spRegistroAnterior.OnClick = [this] { RegistroAnterior(); };
    spProximoRegistro.OnClick = [this] { ProximoRegistro(); };
    spUltimoRegistro.OnClick = [this] { UltimoRegistro(); };
    // The grid's commands carry the current cell the page moved to with the arrows.
    auto celula = [this](const TArgsComando &a) {
        if (a.count("linha") && a.count("coluna"))
            sgVerbas->SetCelulaAtual(ArgInt(a, "linha"), ArgInt(a, "coluna"));
    };
    RegistraComando("sgVerbas", "entrar", [this, celula](const TArgsComando &a) {
        Foco = "sgVerbas";
        celula(a);
    });
    RegistraComando("sgVerbas", "sair", [this](const TArgsComando &) {
        sgVerbasExit();
        if (GridFocado())
            FocoColaboradorOuEmpresa();
    });
    RegistraComando("sgVerbas", "selecionar", [this](const TArgsComando &a) {
        Foco = "sgVerbas";
        sgVerbas->Click(ArgInt(a, "linha"), ArgInt(a, "coluna"));
    });
    RegistraComando("sgVerbas", "tecla", [this, celula](const TArgsComando &a) {
        Foco = "sgVerbas";
        celula(a);
        FormKeyDown(ArgInt(a, "tecla"), ArgInt(a, "shift"));
    });
    RegistraComando("sgVerbas", "editor",
                    [this](const TArgsComando &a) { sgVerbas->SetTextoEditor(ArgTexto(a, "texto")); });
    RegistraComando("sgVerbas", "menu", [this, celula](const TArgsComando &a) {
        celula(a);
        const std::string item = ArgTexto(a, "item");
        if (item.empty())
            sgVerbas->OnPopup();
        else if (!sgVerbas->MenuPopup().Clica(item))
            throw EDadosInvalidos("O item de menu " + item + " não está disponível.");
    });
    RegistraComando("form", "tecla",
                    [this](const TArgsComando &a) { FormKeyDown(ArgInt(a, "tecla"), ArgInt(a, "shift")); });
    RegistraComando("form", "fechar", [this](const TArgsComando &) { FormClose(); });
    RegistraComando("pgcBase", "selecionar", [this](const TArgsComando &a) {
        if (!pgcBase.SelecionaAba(ArgTexto(a, "aba")))
            throw EDadosInvalidos("A aba " + ArgTexto(a, "aba") + " não existe.");
    });
    RegistraComando("imContabilizacao", "clicar", [this](const TArgsComando &) { imContabilizacaoClick(); });
    RegistraComando("pnDescINSS", "clicar", [this](const TArgsComando &) { pnDescINSSClick(); });
    RegistraComando("pnDescIR", "clicar", [this](const TArgsComando &) { pnDescIRClick(); });
    RegistraComando("pnTabINSS", "clicar", [this](const TArgsComando &) { pnTabINSSClick(); });
    RegistraComando("pnTabIR", "clicar", [this](const TArgsComando &) { pnTabIRClick(); });
    RegistraComando("pnFormulas", "menu", [this](const TArgsComando &) { pmiCopiarClick(); });
    edCODCOL.OnChange = [this] { edCODCOLChange(); };
}

bool TfrPadraoCalc_Individual::Executa(const std::string &prControle, const std::string &prEvento,
                                       const TArgsComando &prArgs) {
    auto c = FComandos.find(prControle);
    if (c == FComandos.end())
        return false;
    auto e = c->second.find(prEvento);
    if (e == c->second.end())
        return false;
    e->second(prArgs);
    return true;
}

TControleVisao TfrPadraoCalc_Individual::VisaoPainel(const TPainelTexto &p) {
    TControleVisao v;
    v.id = p.Name;
    v.tipo = "painel";
    v.texto = p.Caption;
    v.habilitado = p.Enabled;
    v.visivel = p.Visible;
    v.dica = p.Hint;
    if (!p.Cor.empty())
        v.estilo.push_back(p.Cor);
    if (p.Negrito)
        v.estilo.push_back("negrito");
    if (p.Alinhamento != "esquerda")
        v.estilo.push_back(p.Alinhamento);
    if (p.Clicavel)
        v.estilo.push_back("clicavel");
    return v;
}

TControleVisao TfrPadraoCalc_Individual::VisaoCampo(const TCampoTela &c) {
    TControleVisao v;
    v.id = c.Name;
    v.tipo = "campo";
    v.texto = c.Text;
    v.descricao = c.Descricao;
    v.habilitado = c.Enabled;
    v.visivel = c.Visible;
    v.somenteLeitura = c.ReadOnly;
    v.inconsistencia = c.Inconsistencia;
    v.dica = c.Hint;
    return v;
}

TControleVisao TfrPadraoCalc_Individual::VisaoBotao(const TBotaoTela &b) {
    TControleVisao v;
    v.id = b.Name;
    v.tipo = "botao";
    v.texto = b.Caption;
    v.habilitado = b.Enabled;
    v.visivel = b.Visible;
    v.dica = b.Hint;
    return v;
}

void TfrPadraoCalc_Individual::VisaoControles(std::vector<TControleVisao> &prControles) {
    prControles.push_back(VisaoCampo(edCODEMP));
    prControles.push_back(VisaoCampo(edCODCOL));
    for (const TBotaoTela *b : {&spOK, &spExcluir, &spPrimeiroRegistro, &spRegistroAnterior, &spProximoRegistro,
                                &spUltimoRegistro, &spConsulta, &spRecalcularFolha}) {
        prControles.push_back(VisaoBotao(*b));
        if (!tlbCadastro_Padrao_Pai)
            prControles.back().habilitado = false;
    }
    TControleVisao status = VisaoPainel(lbStatusLabel);
    status.descricao = imStatus;
    prControles.push_back(status);
    TControleVisao abas;
    abas.id = pgcBase.Name;
    abas.tipo = "abas";
    for (const auto &p : pgcBase.Pages)
        if (p.TabVisible) {
            abas.itens.push_back(p.Caption + (p.ImageIndex == 0 ? " (!)" : ""));
            abas.nomes.push_back(p.Name);
        }
    abas.atual = pgcBase.ActivePageIndex();
    prControles.push_back(abas);
    for (TPainelTexto *p : PaineisBases())
        prControles.push_back(VisaoPainel(*p));
    for (TPainelTexto *p : PaineisCalculo())
        prControles.push_back(VisaoPainel(*p));
    for (TPainelTexto *p : {&pnCodClasse, &pnDescClasse, &pnSexo, &pnEmail, &pnDataNasc, &pnIdade})
        prControles.push_back(VisaoPainel(*p));
    TControleVisao im;
    im.id = "imContabilizacao";
    im.tipo = "imagem";
    im.texto = imContabilizacao;
    if (imContabilizacaoClicavel)
        im.estilo.push_back("clicavel");
    prControles.push_back(im);
    TControleVisao formula;
    formula.id = "pnFormulas";
    formula.tipo = "painel";
    formula.texto = pnFormulas.Caption;
    formula.dica = pnFormulas.Hint;
    prControles.push_back(formula);
    if (Balao.Visivel) {
        TControleVisao b;
        b.id = "balao";
        b.tipo = "balao";
        b.texto = Balao.Titulo;
        b.itens = Balao.Linhas;
        prControles.push_back(b);
    }
}

TTelaVisao TfrPadraoCalc_Individual::Visao() {
    TTelaVisao v;
    v.classe = ClassName();
    v.titulo = Caption;
    v.habilitada = Habilitado;
    v.foco = Foco;
    v.status = lbStatusLabel.Caption;
    v.statusImagem = imStatus;
    VisaoControles(v.controles);
    v.grade = sgVerbas->Visao();
    VisaoListas(v.listas);
    for (const TInconsistencia &i : InconsistenciasCalc.Itens())
        v.inconsistencias.push_back(std::string(i.Tipo == TTipoInconsistencia::tiErro      ? "Erro: "
                                                : i.Tipo == TTipoInconsistencia::tiAtencao ? "Atenção: "
                                                                                           : "Informativo: ") +
                                    i.Texto);
    return v;
}

std::vector<TPainelTexto *> TfrPadraoCalc_Individual::PaineisBases() {
    return {&pnDescINSS, &pnBaseINSS,    &pnValorINSS,    &pnDescIR,        &pnBaseIR,
            &pnValorIR,  &pnValorDebito, &pnValorCredito, &pnDescDiferenca, &pnValorDiferenca,
            &lbProvDesc, &pnProventos,   &pnDescontos,    &lbLiquido,       &pnLiquido};
}

std::vector<TPainelTexto *> TfrPadraoCalc_Individual::PaineisCalculo() {
    return {&pnTabINSS,   &pnTabINSS_Ref,   &pnLimiteINSS, &pnTabIR,   &pnTabIR_Ref, &pnBasesTipoCalc,
            &pnTabSalMin, &pnTabSalMin_Ref, &pnDiasUteis,  &pnDomFeri, &pnDiaFecha};
}

// --- bases and totals ---------------------------------------------------------------------------------------

void TfrPadraoCalc_Individual::CarregaFolha() {
    FBasesFolha.ZeraBasesFolha();
    TDAOFactory &d = *FDAOVerbas;
    auto tem = [&d](const char *c) { return d.FindField(c) >= 0; };
    auto valor = [&](const char *c) { return tem(c) ? d.FN(c).AsCurrency() : Currency(); };
    // The footer's values, or the header's when the stored calculation has none. A footer of 0 is none
    // either: the column's default on rows not written by the calculation (a month imported or typed in).
    auto rodape = [&](const char *c, const char *alternativa) {
        return tem(c) && !d.FN(c).IsNull() && d.FN(c).AsCurrency() != Currency() ? d.FN(c).AsCurrency()
                                                                                 : valor(alternativa);
    };
    FBasesFolha.FSalarioBase = valor("BDSALBASE");
    FBasesFolha.FBaseINSSN = rodape("BDBASEINSSRODAPE", "BDBINSS");
    FBasesFolha.FValorINSSN = rodape("BDVALORINSSRODAPE", "BDINSS");
    FBasesFolha.FBaseINSS13 = valor("BDBINSS13");
    FBasesFolha.FValorINSS13 = valor("BDINSS13");
    FBasesFolha.FBaseFGTSN = valor("BDBFGTS");
    FBasesFolha.FBaseFGTS13 = valor("BDBFGTS13");
    FBasesFolha.FValorFGTSN = valor("BDFGTS");
    FBasesFolha.FValorFGTS13 = valor("BDFGTS13");
    FBasesFolha.FBaseIRN = rodape("BDBASEIRRFRODAPE", "BDBIRRF");
    FBasesFolha.FValorIRN = rodape("BDVALORIRRFRODAPE", "BDIRRF");
    FBasesFolha.FBaseIR13 = valor("BDBIRRF13");
    FBasesFolha.FValorIR13 = valor("BDIRRF13");
    FBasesFolha.FBaseSalFam = valor("BDBSALFAM");
    FBasesFolha.FValorSalFam = valor("BDSALFAM");
    FBasesFolha.FBaseRais = valor("BDBRAIS");
    if (tem("bdbinssfefol")) {
        FBasesFolha.FBaseINSSFeFol = valor("bdbinssfefol");
        FBasesFolha.FValorINSSFeFol = valor("bdinssfefol");
    }
    if (tem("bdbfgtsfefol")) {
        FBasesFolha.FBaseFGTSFeFol = valor("bdbfgtsfefol");
        FBasesFolha.FValorFGTSFeFol = valor("bdfgtsfefol");
    }
    if (tem("bdbirrffe")) {
        FBasesFolha.FBaseIRFer = valor("bdbirrffe");
        FBasesFolha.FValorIRFer = valor("bdirrffe");
    }
    FBasesFolha.FValorDepN = FBasesFolha.FValorDepFer = FBasesFolha.FValorDep13 = valor("BDDEP");
    if (tem("BDCREDITO")) {
        FBasesFolha.FCredito = valor("BDCREDITO");
        FBasesFolha.FDebito = valor("BDDEBITO");
    }
    FBasesFolha.FBaseIRBruta = valor("BDBASEIRBRUTARED");
    FBasesFolha.FBaseIR13Bruta = valor("BDBASEIR13BRUTARED");
    FBasesFolha.FValorIRBruto = valor("BDVALORIRBRUTARED");
    FBasesFolha.FValorIR13Bruto = valor("BDVALORIR13BRUTARED");
    FBasesFolha.FReducaoIR = valor("BDVALORRED");
    FBasesFolha.FReducaoIR13 = valor("BDVALOR13RED");
}

void TfrPadraoCalc_Individual::CarregaBases() {
    pgcBase.SetActivePage("tsBasesTotais");
    FValDep.pZeraValores();
    FValDep.FValorDepFolhaNormal = FBasesFolha.FValorDepN;
    FValDep.FValorDepFerias = FBasesFolha.FValorDepFer;
    FValDep.FValorDep13Salario = FBasesFolha.FValorDep13;
    pnBaseINSS.Caption = Mascara(FBasesFolha.SumBasesINSS(DeveSomarBaseInssFe()));
    pnValorINSS.Caption = Mascara(FBasesFolha.SumValoresINSS());
    pnBaseIR.Caption = Mascara(FBasesFolha.SumBasesIR());
    pnValorIR.Caption = Mascara(FBasesFolha.SumValoresIR());
    const Currency proventos = Currency::FromDouble(sgVerbas->GetTotalProventos()),
                   descontos = Currency::FromDouble(sgVerbas->GetTotalDescontos());
    pnProventos.Caption = Mascara(proventos);
    pnDescontos.Caption = Mascara(descontos);
    const Currency liquido = proventos - descontos;
    pnLiquido.Caption = "R$ " + Mascara(liquido);
    pnLiquido.Cor = liquido < Currency() ? sgVerbas->ColorScheme.Desconto : "blue";
    pnValorDebito.Caption = Mascara(FBasesFolha.FDebito);
    pnValorCredito.Caption = Mascara(FBasesFolha.FCredito);
    const Currency diferenca = FBasesFolha.FDebito - FBasesFolha.FCredito;
    pnValorDiferenca.Caption = Mascara(diferenca < Currency() ? -diferenca : diferenca);
    pnDescDiferenca.Cor = pnValorDiferenca.Cor = FBasesFolha.FDebito != FBasesFolha.FCredito ? "red" : "black";
}

void TfrPadraoCalc_Individual::ZeraBases() {
    pgcBase.SetActivePage("tsBasesTotais");
    FBasesFolha.ZeraBasesFolha();
    for (TPainelTexto *p : {&pnBaseINSS, &pnValorINSS, &pnBaseIR, &pnValorIR, &pnProventos, &pnDescontos,
                            &pnValorDebito, &pnValorCredito, &pnValorDiferenca})
        p->Caption = "0,00";
    pnLiquido.Caption = "R$ 0,00";
    pnLiquido.Cor = "blue";
    pnDescDiferenca.Cor = pnValorDiferenca.Cor = "black";
}

void TfrPadraoCalc_Individual::LimpaOutrasInformacoes() {
    Desativa_Atencao("tsAdmissionais");
    Desativa_Atencao("tsCadastrais");
    for (TPainelTexto *p : {&pnCodClasse, &pnDescClasse, &pnSexo, &pnEmail, &pnDataNasc, &pnIdade})
        p->Caption.clear();
}

void TfrPadraoCalc_Individual::CarregaOutrasInformacoes() {
    pnIdade.Alinhamento = pnCodClasse.Alinhamento = "direita";
    CarregaGrids();
}

void TfrPadraoCalc_Individual::Ativa_Atencao(const std::string &prAba) {
    if (auto *p = pgcBase.Page(prAba))
        p->ImageIndex = 0;
}
void TfrPadraoCalc_Individual::Desativa_Atencao(const std::string &prAba) {
    if (auto *p = pgcBase.Page(prAba))
        p->ImageIndex = 1;
}

void TfrPadraoCalc_Individual::pnDescINSSClick() {
    pMontaBasesTotais();
    pChamaBaseImpostos(TTipoBase::baseINSS);
}

void TfrPadraoCalc_Individual::pnDescIRClick() {
    pMontaBasesTotais();
    pChamaBaseImpostos(TTipoBase::baseIRRF);
}

void TfrPadraoCalc_Individual::pnTabINSSClick() {
    if (FClickTbInss)
        TPackagesUtil::CarregaFormParamsObj("TfrCadTabInssDados", this, {pnTabINSS.Caption, pnTabINSS_Ref.Caption});
}

void TfrPadraoCalc_Individual::pnTabIRClick() {
    if (FClickTbIr)
        TPackagesUtil::CarregaFormParamsObj(
            "TfrCadTabIrFaixas", this,
            {pnTabIR.Caption, pnTabIR_Ref.Caption, std::to_string(GetTipoCalculoIRCombo()), edCODEMP.AsInteger()});
}

void TfrPadraoCalc_Individual::pgcBaseChange() {
    if (const auto *p = pgcBase.ActivePage())
        CarregaAbaBases(p->Name);
}

void TfrPadraoCalc_Individual::CarregaAbaBases(const std::string &prAba) {
    if (prAba == "tsCalculo")
        pCarregaAbaCalculo();
}

void TfrPadraoCalc_Individual::pMontaBasesTotais() {
    FListaBases.Clear();
    for (const auto &v : sgVerbas->GetListaVerbasGrid()) {
        const Currency valor = Currency::FromDouble(v->FValorVerba);
        auto add = [&](TTipoBase t, TVerbaIncidencia i) {
            FListaBases.pAdd(t, i, v->FCodVerba, v->FDescVerba, v->FTipoCodVerba, valor, "");
        };
        if (v->FIncidINSS != TVerbaIncidencia::viNao_Incide)
            add(TTipoBase::baseINSS, v->FIncidINSS);
        if (v->FIncidFGTS != TVerbaIncidencia::viNao_Incide)
            add(TTipoBase::baseFGTS, v->FIncidFGTS);
        if (v->FIncidIR != TVerbaIncidencia::viNao_Incide)
            add(TTipoBase::baseIRRF, v->FIncidIR);
        if (v->FBaseRais)
            add(TTipoBase::baseRais, TVerbaIncidencia::viFolha_Normal);
        if (v->FIncidSalFam != TVerbaBaseSF::vsfNao_Incide)
            add(TTipoBase::baseSalFamilia, TVerbaIncidencia::viFolha_Normal);
        if (v->FBasePis)
            add(TTipoBase::basePIS, TVerbaIncidencia::viFolha_Normal);
    }
    FListaBasesComp.Clear();
    FListaBasesMV.Clear();
    FBaseIrOut = TBaseIROutros();
    FListaOutInf.Clear();
    MontaBasesTotais_Complementares(FListaBasesComp, FBaseIrOut, FListaOutInf, FListaBasesMV);
    MontaBasesRescisao();
    MontaBasesAutonomos();
}

void TfrPadraoCalc_Individual::pChamaBaseImpostos(TTipoBase prTipo) {
    FTipoBase = prTipo;
    const int ref = fReferenciaCalculo();
    FTipoBase = TTipoBase::baseNenhum;
    TDateTime rescisao, pagamentoRescisao, pagamento;
    GetDatasRescisao(rescisao, pagamentoRescisao);
    GetDataDePagamento(pagamento);
    TListaObj lista;
    if (ClassName() == "TfrCalculoIndividualFolhaComp")
        lista.push_back(&sgVerbas->GetListaVerbasGrid()); // the competence detail of the complementary leaf
    else
        lista.push_back(&sgVerbas->GetListaVerbasGrid());
    lista.push_back(std::to_string(ref));
    lista.push_back(static_cast<int>(prTipo));
    lista.push_back(&FValDep);
    lista.push_back(rescisao);
    lista.push_back(pagamentoRescisao);
    lista.push_back(pagamento);
    lista.push_back(Trim(edCODEMP.Text));
    lista.push_back(Trim(edCODCOL.Text));
    lista.push_back(FRefImpostoADC);
    lista.push_back(FMotivoResceSocial);
    SetListaObjBases(lista);
    lista.push_back(&FBasesFolha);
    TPackagesUtil::CarregaFormParamsObj(GetConsultaBasesFormName(), this, lista);
}

uint8_t TfrPadraoCalc_Individual::GetTipoCalculoIRCombo() { return TipoCalculoIR(GetTipoCalculo()); }

void TfrPadraoCalc_Individual::pCarregaAbaCalculo() {
    for (TPainelTexto *p : PaineisCalculo())
        p->Alinhamento = "direita";
    FClickTbInss = FClickTbIr = false;
    pnTabINSS.Clicavel = pnTabIR.Clicavel = false;
    for (TPainelTexto *p : PaineisCalculo())
        p->Caption.clear();
    pnTabINSS_Ref.Caption = pnTabIR_Ref.Caption = pnTabSalMin_Ref.Caption = "  /";
    if (!edCODEMP.HasValue() || !edCODCOL.HasValue())
        return;
    const int emp = edCODEMP.AsInteger(), col = edCODCOL.AsInteger(), ref = fReferenciaCalculo();
    std::unique_ptr<TInssDadosMGR> inss(TInssDadosMGR::CreateMgr(this));
    inss->Select_Calculo_Individual(emp, ref);
    if (!inss->Eof() && !inss->FN("BDREFINSS").IsNull()) {
        const int codigo = inss->FN("BDCODINSS").AsInteger(), refTab = inss->FN("BDREFINSS").AsInteger();
        pnTabINSS.Caption = std::to_string(codigo);
        pnTabINSS_Ref.Caption = MesAno(refTab);
        inss->Select_Calculo_Individual_UltimaAliq(codigo, refTab);
        if (!inss->Eof())
            // The ceiling of the discount: the top band's limit times its rate, cut to the cent.
            pnLimiteINSS.Caption =
                Mascara(MulDiv(inss->FN("BDFAIXAINSS").AsCurrency(), inss->FN("BDALIQINSS").AsCurrency(),
                               Currency::FromUnits(100), 2, RoundingMode::TowardZero),
                        10);
        FClickTbInss = pnTabINSS.Clicavel = true;
    }
    TDateTime pagamento;
    GetDataDePagamento(pagamento);
    if (!pagamento.IsNull()) {
        std::unique_ptr<TIrDadosMGR> ir(TIrDadosMGR::CreateMgr(this));
        ir->Select_Calculo_Individual(emp, col, pagamento.Referencia(), GetTipoCalculoIRCombo());
        if (!ir->Eof() && !ir->FN("BDREFIR").IsNull()) {
            pnTabIR.Caption = std::to_string(ir->FN("BDCODIR").AsInteger());
            pnTabIR_Ref.Caption = MesAno(ir->FN("BDREFIR").AsInteger());
            pnBasesTipoCalc.Caption = TPreencheCombosRH::GetDescTipoComboCalc(ir->FN("BDTIPOCALCFIR").AsInteger());
            FClickTbIr = pnTabIR.Clicavel = true;
        }
    }
    std::unique_ptr<TSalMinMGR> salmin(TSalMinMGR::CreateMgr(this));
    salmin->Select_Calculo_Individual(ref);
    if (!salmin->Eof()) {
        pnTabSalMin.Caption = Mascara(salmin->FN("BDSALMIN").AsCurrency(), 10);
        pnTabSalMin_Ref.Caption = MesAno(salmin->FN("BDREFSM").AsInteger());
    }
    // The closing day of the company's month, and the employee's union for the union holidays.
    int fecha = 0;
    {
        std::unique_ptr<TEmpCalc> empCalc(TEmpCalc::CreateMgr(this, false));
        empCalc->Select_FechaMesEmp(emp, ref);
        if (!empCalc->Eof())
            fecha = empCalc->GetFechaMesEmp();
    }
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDCODSINTRAB from QRH_EMP_TCOLCON where BDCODEMP = " + std::to_string(emp) +
                   " and BDCODCOL = " + std::to_string(col));
    const int sindicato = q->Eof() ? 0 : q->FN("BDCODSINTRAB").AsInteger();
    const int ano = ref / 100, mes = ref % 100;
    TDateTime inicio, fim;
    if (fecha > 28 || fecha < 1) {
        inicio = TDateTime::EncodeDate(ano, mes, 1);
        fim = TDateTime::EncodeDate(ano, mes, DaysInMonth(ano, mes));
    } else {
        const int anoAnt = mes == 1 ? ano - 1 : ano, mesAnt = mes == 1 ? 12 : mes - 1;
        inicio = TDateTime::EncodeDate(anoAnt, mesAnt, fecha) + 1;
        fim = TDateTime::EncodeDate(ano, mes, fecha);
    }
    ContaDias(inicio, fim, sindicato);
    pnDiaFecha.Caption = std::to_string(fecha);
}

void TfrPadraoCalc_Individual::ContaDias(TDateTime prInicio, TDateTime prFim, int prSindicato) {
    std::unique_ptr<TFeriadosMGR> feriados(TFeriadosMGR::CreateMgr(this));
    feriados->SelectFer();
    const int emp = edCODEMP.AsInteger();
    int uteis = 0, sabados = 0, sabadosFeriado = 0, feriadosSemana = 0, domingos = 0;
    for (TDateTime d = prInicio; d.DateNumber() <= prFim.DateNumber(); d = d + 1) {
        const int dia = GetDiaDaSemana(d);
        const bool feriado = feriados->EhFeriadoEmpresa(d, emp, prSindicato);
        if (dia == 1)
            ++domingos;
        else if (dia == 7) {
            ++sabados;
            if (feriado)
                ++sabadosFeriado;
        } else if (feriado)
            ++feriadosSemana;
        else
            ++uteis;
    }
    pnDiasUteis.Caption = std::to_string(uteis + sabados - sabadosFeriado);
    pnDomFeri.Caption = std::to_string(feriadosSemana + domingos + sabadosFeriado);
}

// --- the descriptions of the kind ------------------------------------------------------------------------

std::string TfrPadraoCalc_Individual::GetDescricaoTipoFolha() {
    return TPreencheCombosJOV::GetDescTipoFolha(static_cast<int>(GetTipoCalculo()));
}

} // namespace folha
