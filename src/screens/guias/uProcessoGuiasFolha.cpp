/*
 * Runs the payroll's DARF and GRCS guide frames, a manager that tests a company against its
 * DCTFWeb start, and a check of a GRCS payment date that needs no visible form. The frames copy
 * what their edits hold into the shared guide manager FGuias, which the base processing then
 * reads, so the filter or setComponentesShow step has to come before the calculation. In the GRCS
 * frame, leaving the payment date drives the work: a non-business day is moved and the run stops
 * there, otherwise the guide is computed and its data set bound for navigation.
 * ConfereDataPagamentoGRCS replays that same event on a temporary frame.
 */
#include "screens/guias/uProcessoGuiasFolha.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/ombrel/uFeriadosMGR.h"

#include <cstdio>

namespace folha {

namespace {

//! The report function both frames register.
const std::vector<std::string> kFuncaoTipoCalculo = {"function TipoCalculoZVK:String", "JOV Report",
                                                     "Retorna o tipo de calculo do relatório."};

// Upper-casing makes the match case-insensitive, so the report script may spell the function
// either way.
bool EhTipoCalculoZVK(const std::string &prMetodo) { return UpperCase(prMetodo) == "TIPOCALCULOZVK"; }

// Pads with a zero to two digits, so 3 gives "03" and 12 stays "12"; snprintf never writes past
// the buffer.
std::string DoisDigitos(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

} // namespace

// --- the payroll-type combo ------------------------------------------------------------------------------

TComboBox_TipoCalculos_RH::TComboBox_TipoCalculos_RH(TComponent *prOwner) : TComboBox_Padrao_JOV(prOwner) {
    // The order here must match the tipos array of GetTipoComboCalc, which translates by position
    // alone.
    Items = {"Todos",          "Folha normal",          "Férias",             "13º salário",
             "Complemento 13º salário", "Adiantamento salarial", "Folha complementar", "Rescisão"};
    ItemIndex = 0;
}

TTipoComboCalc TComboBox_TipoCalculos_RH::GetTipoComboCalc() const {
    using enum TTipoComboCalc;
    // Parallel to Items: position 2, "Férias", gives ccFerias. A new item needs its entry here and
    // a higher limit in the test below, or it would be read as ccTodos.
    static const TTipoComboCalc tipos[] = {ccTodos,         ccFolhaNormal, ccFerias,           cc13Salario,
                                           ccComp13Salario, ccAdSalario,   ccFolhaComplementar, ccRescisao};
    return ItemIndex >= 0 && ItemIndex < 8 ? tipos[ItemIndex] : ccTodos;
}

// Reports receive the enum's ordinal, so reordering TTipoComboCalc changes what they get even when
// the combo stays the same.
int GetIndexComboTipoFolhaZVK(TTipoComboCalc prTipo) { return int(prTipo); }

// --- the DARF frame ----------------------------------------------------------------------------------------

TfrProcesso_Darf_Padrao_Folha::TfrProcesso_Darf_Padrao_Folha(TComponent *prOwner)
    : TfrProcessoDarfPadraoJOV(prOwner), cbTIPOFOLHA(new TComboBox_TipoCalculos_RH(this)),
      edCODCOL(new TEdit_ColCon(this)), edCODEMP(new TEdit_Codigo_Search_JOV(this)) {
    FormCreate();
}

TfrProcesso_Darf_Padrao_Folha::~TfrProcesso_Darf_Padrao_Folha() { FormDestroy(); }

void TfrProcesso_Darf_Padrao_Folha::FormCreate() {
    // The report name and the auxiliary query are set up before OnCreate, so a handler finds the
    // frame ready.
    setReportDll("frProcessoDarfPadraoJOV");
    FDAOAux.reset(TSQLMGR::CreateMgr(nullptr));
    SetAtivaPDFDivideArquivos(true);
    if (OnCreate)
        OnCreate();
}

void TfrProcesso_Darf_Padrao_Folha::FormDestroy() {
    // The handler runs first, while the auxiliary query still exists.
    if (OnDestroy)
        OnDestroy();
    FDAOAux.reset();
}

// Stores the combo's raw position, unlike SetFiltroImposto, which stores the ordinal of the
// payroll kind.
void TfrProcesso_Darf_Padrao_Folha::dtPgtoEnter() { FGuias.FFiltro.FTipoFolhaComp = cbTIPOFOLHA->ItemIndex; }

void TfrProcesso_Darf_Padrao_Folha::setComponentesShow() {
    FGuias.FShowGuia.FEditCol = edCODCOL;
    FGuias.FShowGuia.FComboTipoFolha = cbTIPOFOLHA;
}

void TfrProcesso_Darf_Padrao_Folha::SetFiltroImposto() {
    // The same employee selection goes to the filter in two forms, as an SQL condition on BDCODCOL
    // and as integers; both must be refreshed together.
    FGuias.FFiltro.SetWhereCol(edCODCOL->GetSQLMultiSelectString("BDCODCOL"));
    FGuias.FFiltro.FValueEditCol = edCODCOL->GetSQLMultiSelectInteger();
    FGuias.FFiltro.FTipoCalculo = int(cbTIPOFOLHA->GetTipoComboCalc());
}

std::string TfrProcesso_Darf_Padrao_Folha::GetQuebraFormula() const {
    if (!FDivideArquivoClick)
        return "";
    // The company code must stay first and be followed by an underscore, because DaEmpresaDaQuebra
    // cuts the code out of the resulting text to find the e-mail and recipient.
    return "IntToStr(<Dados.\"bdCODEMP\">) + '_' + RetornaSoNumeros(YYYYMMToMM_YYYY(<Dados.\"bdREFERENCIA\">)) + '_' "
           "+ <Dados.\"bdNOMEEMP\">";
}

std::string TfrProcesso_Darf_Padrao_Folha::DaEmpresaDaQuebra(const std::string &prItemQuebra,
                                                             const std::string &prColuna) {
    if (!FDivideArquivoClick)
        return "";
    int64_t codigo = 0;
    // Takes the text before the first underscore: "12_032024_NOME" gives 12. Without an underscore
    // the whole text is tried, and text that is no number yields an empty result instead of a
    // query.
    if (!TextToInt64(prItemQuebra.substr(0, prItemQuebra.find('_')), codigo))
        return "";
    // Descending BDREFEMP with "first 1" picks the row of the latest reference. The column name
    // goes into the SQL as it is, so callers pass fixed names only.
    FDAOAux->CommandText("select first 1 " + prColuna + " from TEMPRESAS_REF where BDCODEMP = " +
                         std::to_string(codigo) + " order by BDREFEMP DESC");
    return FDAOAux->IsEmpty() ? "" : FDAOAux->FN(prColuna).AsString();
}

std::string TfrProcesso_Darf_Padrao_Folha::GetEmailListaArquivo(const std::string &prItemQuebra) {
    return DaEmpresaDaQuebra(prItemQuebra, "BDEMAILEMP");
}

std::string TfrProcesso_Darf_Padrao_Folha::GetNomeDestinatarioListaArquivo(const std::string &prItemQuebra) {
    return DaEmpresaDaQuebra(prItemQuebra, "BDNOMEMP");
}

void TfrProcesso_Darf_Padrao_Folha::setReportFunctions(std::vector<std::vector<std::string>> *prReport) {
    if (prReport)
        prReport->push_back(kFuncaoTipoCalculo);
}

std::string TfrProcesso_Darf_Padrao_Folha::UserFunction(const std::string &prMetodo,
                                                        const std::vector<std::string> &prParams) {
    // Answers with the kind chosen at the moment the report asks, not with the one stored in the
    // filter; other function names go to the base frame.
    if (EhTipoCalculoZVK(prMetodo))
        return DoisDigitos(GetIndexComboTipoFolhaZVK(cbTIPOFOLHA->GetTipoComboCalc()));
    return TfrProcessoDarfPadraoJOV::UserFunction(prMetodo, prParams);
}

// --- the GRCS frame ------------------------------------------------------------------------------------------

TfrProcesso_GRCS_Padrao::TfrProcesso_GRCS_Padrao(TComponent *prOwner) : TfrProcesso_Imp_Padrao(prOwner) {
    Caption = "frProcesso_GRCS_Padrao";
    FormCreate();
}

void TfrProcesso_GRCS_Padrao::FormCreate() {
    setReportDll("frRelatorioGRCS");
    FGuias.FInconsistencias = &InconsistenciasGRCS;
    frxDBDados = FGuias.FDadosImpostos.get();
    // The click reads frxDBDados when it happens, so it follows the data set bound last rather
    // than the one present at creation.
    spPrimeiro_Digitacao.OnClick = [this] {
        if (frxDBDados)
            frxDBDados->First();
    };
    FImpostoDAO.reset(TImpostoMGR::CreateMgr(nullptr, false));
    FPgtoAlterado = false;
    const char *dica = "|F2 - Retona o número máximo suportado pelo campo. Sinal (+) - Soma 1 centavo ao valor. "
                       "Sinal (-) - Diminui 1 centavo do valor";
    edjuros.Hint = edMulta.Hint = dica;
}

// After this dtDataPagamentoExit can no longer look up BDANTECIPA and moves a non-business date
// forward.
void TfrProcesso_GRCS_Padrao::FormClose() { FImpostoDAO.reset(); }

int TfrProcesso_GRCS_Padrao::CodigoEmpresa() const {
    // With several companies selected the first one counts; 0 stands for no selection.
    return edCODEMP.Selecao().empty() ? 0 : edCODEMP.Selecao().front();
}

void TfrProcesso_GRCS_Padrao::SetCamposDAOFactory() {
    FGuias.SetVLRIMPORIGINALTELA(&edValor);
    FGuias.SetMultaTela(&edMulta);
    frxDBDados = FGuias.FDadosImpostos.get();
}

void TfrProcesso_GRCS_Padrao::setComponentesShow() {
    // The guide manager receives addresses of this frame's edits, so they must outlive its use of
    // them. The payment date and reference are also copied as values, which go stale until this is
    // called again.
    TShowGuia &s = FGuias.FShowGuia;
    s.FTotalTela = &edTotal;
    s.FValorTela = &edValor;
    s.FDataPgtoTela = &dtDataPagamento;
    s.FDataVctoTela = &dtVencimento;
    s.FReferenciaTela = &edREFERENCIA;
    s.FJurosTela = &edjuros;
    FGuias.FFiltro.FDataPGTO = dtDataPagamento.Date();
    FGuias.FFiltro.FReferenciaTela = edREFERENCIA.AnoMes();
}

void TfrProcesso_GRCS_Padrao::SetTipoDataReferenciaImposto(int prCodImp) {
    // The period is replaced only for a nonzero tax that SetFDaoCadImp accepts; otherwise the
    // current one stays.
    if (prCodImp != 0 && FGuias.SetFDaoCadImp(prCodImp))
        FGuias.SetPerAtu(FGuias.GetPERAPURACAO());
}

void TfrProcesso_GRCS_Padrao::SetTitulo() {
    const int emp = CodigoEmpresa();
    Caption = emp ? "GRCS da empresa " + std::to_string(emp) + " - " + pnNomeEmpresa : "GRCS de todas empresas";
}

void TfrProcesso_GRCS_Padrao::setReportFunctions(std::vector<std::vector<std::string>> *prReport) {
    if (prReport)
        prReport->push_back(kFuncaoTipoCalculo);
}

std::string TfrProcesso_GRCS_Padrao::UserFunction(const std::string &prMetodo, const std::vector<std::string> &prParams) {
    if (EhTipoCalculoZVK(prMetodo))
        return GetTipoCalculoGRCS();
    return TfrProcesso_Imp_Padrao::UserFunction(prMetodo, prParams);
}

bool TfrProcesso_GRCS_Padrao::GetSabadoDomingoFeriado(TDateTime prData, TTipoFeriado, int prCodEmp, bool) {
    // The calendar is loaded anew on each call, so the day-by-day searches below repeat this work
    // for each day they try.
    std::unique_ptr<TFeriadosMGR> f(TFeriadosMGR::CreateMgr(nullptr, false));
    f->SelectFer();
    return !f->EhDiaUtil(prData, 0, f->GetUFEmpresa(prCodEmp), f->GetCodMunEmpresa(prCodEmp));
}

TDateTime TfrProcesso_GRCS_Padrao::GetUltimoDiaUtil(TDateTime prData, int prCodEmp) {
    // Steps before testing, so the given date itself is never returned: from a Sunday it tries
    // Saturday, then Friday, and goes on while the day is a holiday.
    TDateTime d = prData;
    do
        d = TDateTime(d.Days() - 1);
    while (GetSabadoDomingoFeriado(d, tiTodos, prCodEmp, true));
    return d;
}

TDateTime TfrProcesso_GRCS_Padrao::GetProximoDiaUtil(TDateTime prData, int prCodEmp) {
    // Mirror of GetUltimoDiaUtil: from a Saturday it tries Sunday, then Monday, and continues past
    // holidays.
    TDateTime d = prData;
    do
        d = TDateTime(d.Days() + 1);
    while (GetSabadoDomingoFeriado(d, tiTodos, prCodEmp, true));
    return d;
}

void TfrProcesso_GRCS_Padrao::dtDataPagamentoEnter() {
    // The manager's current company is switched only for this event and put back at the end.
    const int salva = FGuias.GetEMPAtu();
    setComponentesShow();
    FGuias.SetEMPAtu(CodigoEmpresa());
    FGuias.setDadosGuiaAtual();
    if (!edCODIMP.Selecao().empty())
        FGuias.SetImpAtu(edCODIMP.Selecao().front());
    // A date is suggested only until a calculation has confirmed one; edCODIMPExit clears the
    // flag, so leaving the tax field allows a new suggestion.
    if (FGuias.GetImpAtu() != 0 && !FPgtoAlterado)
        dtDataPagamento.SetDate(FGuias.GetPagamento(edREFERENCIA.AnoMes()));
    // While the due date is not editable it follows the payment date.
    if (!dtVencimentoEnabled && !dtDataPagamento.IsEmpty())
        dtVencimento.SetDate(dtDataPagamento.Date());
    FGuias.SetEMPAtu(salva);
}

void TfrProcesso_GRCS_Padrao::dtDataPagamentoExit() {
    // An empty message afterwards means the date was accepted; ConfereDataPagamentoGRCS relies on
    // this.
    FMensagem.clear();
    const int emp = CodigoEmpresa();
    // An empty date skips the calendar check and goes on to the calculation.
    if (!dtDataPagamento.IsEmpty() && GetSabadoDomingoFeriado(dtDataPagamento.Date(), tiTodos, emp, true)) {
        bool antecipa = false;
        if (!edCODIMP.Selecao().empty() && FImpostoDAO) {
            FImpostoDAO->CommandText("select bdantecipa from TIMPOSTO where bdcodimp = " +
                                     std::to_string(edCODIMP.Selecao().front()));
            // A tax without a row, or no tax selected, counts as not anticipating, so the date
            // moves forward.
            antecipa = !FImpostoDAO->IsEmpty() &&
                       UpperCase(Trim(FImpostoDAO->FN("BDANTECIPA").AsString())) == "TRUE";
        }
        // For Saturday the 10th with no holidays near, an anticipating tax gives Friday the 9th
        // and another gives Monday the 12th.
        dtDataPagamento.SetDate(antecipa ? GetUltimoDiaUtil(dtDataPagamento.Date(), emp)
                                         : GetProximoDiaUtil(dtDataPagamento.Date(), emp));
        FMensagem = "A data de pagamento não pode ser sábado, domingo ou feriado!";
        MessageDlgJOV(FMensagem, TTipoMensagem::tmInformacao, {});
        FFocoPagamento = true;
        return; // nothing is computed until the date is left again
    }
    TfrStatusProcesso status;
    status.SetLabelPrincipal("Calculando imposto, aguarde...");
    // The manager holds the address of a local object, so it must be set back to null before this
    // method ends.
    FGuias.FStatus = &status;
    FGuias.SetCriaDadosImpostosImpressao();
    // Cleared beforehand so that a true value after the run can only come from this run.
    FGuias.FResultado = false;
    pExecuteProcessoNovo();
    if (FGuias.FResultado)
        SetStateButton(1);
    // Bound again because the preparation above may have replaced the data set.
    frxDBDados = FGuias.FDadosImpostos.get();
    if (frxDBDados && !frxDBDados->IsEmpty())
        spPrimeiro_Digitacao.Click();
    // With one guide or none there is nowhere to move, so the four buttons are disabled.
    const bool navega = frxDBDados && frxDBDados->RecordCount() > 1;
    for (TBotao_JOV *b : {&spPrimeiro_Digitacao, &spAnterior_Digitacao, &spProximo_Digitacao, &spUltimo_Digitacao})
        b->Enabled = navega;
    FPgtoAlterado = true;
    FGuias.FStatus = nullptr;
    SetFocusFinalProcesso();
}

// --- the contractors' GPS manager ------------------------------------------------------------------------------

TGPSContratanteEmitidosMGR *TGPSContratanteEmitidosMGR::CreateMGR(TComponent *prOwner) {
    auto *m = new TGPSContratanteEmitidosMGR(prOwner);
    // Called after construction, so the overridden Inicializa of this class is the one that runs.
    m->Inicializa();
    return m;
}

bool TGPSContratanteEmitidosMGR::Inicializa() {
    TGPSContratanteEmitidosJOVMGR::Inicializa();
    return true;
}

bool TGPSContratanteEmitidosMGR::fRegistroAtualEhReinf() {
    TSQLMGR &d = *FDaoSelect;
    if (d.IsEmpty())
        return false;
    // Searches only when the cursor is not already on the current company; a successful search
    // leaves it moved to that row.
    if (d.Eof() || d.FN("BDCODEMP").AsInteger() != GetEMPAtu())
        if (!d.SearchKey("BDCODEMP", {Variant(GetEMPAtu())}))
            return false;
    const int inicio = d.FN("BDREFINIDCTFWEB").AsInteger();
    // The starting month itself counts: with a start of 202110, reference 202109 gives false and
    // 202110 true. A start of 0 means not under the regime.
    return inicio > 0 && FReferenciaImpostos >= inicio;
}

// --- the host's check ------------------------------------------------------------------------------------------

TPagamentoGRCS ConfereDataPagamentoGRCS(TDateTime prPagamento, int prCompetencia, int prCodEmp, int prCodImp) {
    TfrProcesso_GRCS frame(nullptr);
    if (prCodEmp)
        frame.edCODEMP.SetSelecao({prCodEmp});
    if (prCodImp)
        frame.edCODIMP.SetSelecao({prCodImp});
    // Splits YYYYMM by division: 202403 becomes year 2024, month 3, day 1. The selections and the
    // reference must be filled before the exit event below, which reads them.
    frame.edREFERENCIA.SetDate(TDateTime::EncodeDate(prCompetencia / 100, prCompetencia % 100, 1));
    frame.dtDataPagamento.SetDate(prPagamento);
    frame.dtDataPagamentoExit();
    TPagamentoGRCS r;
    r.pagamento = frame.dtDataPagamento.Date();
    r.alterada = !frame.FMensagem.empty();
    r.mensagem = frame.FMensagem;
    // The frame computes the guide once the date is a business day.
    if (!r.alterada && prCodEmp)
        for (const TGuiaGRCSApurada &g : ApuraGRCSPatronal(prCodEmp, prCodImp, prCompetencia)) {
            // The total grows with the list, so it is the sum of the guides returned and stays
            // zero when the date was moved or no company was given.
            r.guias.push_back(g);
            r.total += g.valor;
        }
    return r;
}

} // namespace folha
