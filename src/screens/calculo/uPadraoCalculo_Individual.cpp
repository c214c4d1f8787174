#include "screens/calculo/uPadraoCalculo_Individual.h"

#include "engine/uMedias.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uRHF_COLCON_MVINCMGR.h"
#include "platform/ombrel/uRH_COLCON.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uTransColMGR.h"

#include <cmath>
#include <map>
#include <mutex>

namespace folha {

namespace {

std::string DataBr(TDateTime d) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d/%02d/%04d", d.Day(), d.Month(), d.Year());
    return s;
}

//! The hour and minute of a time of day ("07:00").
std::string HoraMinuto(TDateTime d) {
    const double dia = d.Days() - std::floor(d.Days());
    const int minutos = int(std::lround(dia * 24 * 60)) % (24 * 60);
    char s[8];
    std::snprintf(s, sizeof s, "%02d:%02d", minutos / 60, minutos % 60);
    return s;
}

std::map<std::string, TCriaTela> &Registro() {
    static std::map<std::string, TCriaTela> r;
    return r;
}
std::mutex &MutexRegistro() {
    static std::mutex m;
    return m;
}

} // namespace

void RegisterClass(const std::string &prClasse, TCriaTela prCria) {
    std::lock_guard<std::mutex> l(MutexRegistro());
    Registro()[prClasse] = std::move(prCria);
}
void UnRegisterClass(const std::string &prClasse) {
    std::lock_guard<std::mutex> l(MutexRegistro());
    Registro().erase(prClasse);
}
std::unique_ptr<TfrPadraoCalc_Individual> CriaTelaCalculo(const std::string &prClasse, TComponent *prOwner) {
    TCriaTela cria;
    {
        std::lock_guard<std::mutex> l(MutexRegistro());
        auto it = Registro().find(prClasse);
        if (it == Registro().end())
            return nullptr;
        cria = it->second;
    }
    return cria(prOwner);
}
std::vector<std::string> TelasCalculoRegistradas() {
    std::lock_guard<std::mutex> l(MutexRegistro());
    std::vector<std::string> n;
    for (const auto &[k, v] : Registro())
        n.push_back(k);
    return n;
}

TfrPadraoCalculo_Individual::TfrPadraoCalculo_Individual(TComponent *prOwner) : TfrPadraoCalc_Individual(prOwner) {
    lbReferencia.Name = "lbReferencia";
    lbReferencia.Caption = "Competência:";
    edREFFN.Name = "edREFFN";
    edREFFN.Hint = "Competência do cálculo | F2 - Traz a referência atual / Barra de espaço - Limpa o campo";
    spPlanilhaLancamento.Name = "spPlanilhaLancamento";
    spPlanilhaLancamento.Hint = "Planilha de lançamentos";
    spPlanilhaLancamento.Enabled = false;
    spPlanilhaLancamento.OnClick = [this] { spPlanilhaLancamentoClick(); };
    lbEstaDemitido.Name = "lbEstaDemitido";
    struct P {
        TPainelTexto *p;
        const char *n, *c;
    };
    for (const P &p : std::initializer_list<P>{{&pnSalarioBase, "pnSalarioBase", "0,00"},
                                               {&pnDescFGTS, "pnDescFGTS", "FGTS"},
                                               {&pnBaseFGTS, "pnBaseFGTS", "0,00"},
                                               {&pnValorFGTS, "pnValorFGTS", "0,00"},
                                               {&pnDescSalFam, "pnDescSalFam", "Salário família"},
                                               {&pnBaseSalFam, "pnBaseSalFam", "0,00"},
                                               {&pnValorSalFam, "pnValorSalFam", "0,00"},
                                               {&pnDescRais, "pnDescRais", "Rais"},
                                               {&pnBaseRais, "pnBaseRais", "0,00"},
                                               {&pnValorRais, "pnValorRais", "0,00"}}) {
        p.p->Name = p.n;
        p.p->Caption = p.c;
    }
    pnSalarioBase.Hint = "Salário mensal | Cadastro de colaboradores/contribuintes, no botão dados diários";
    pgcBase.AddPage("tsSindicato", "Sindicato");
    pgcBase.AddPage("tsFerias", "Férias");
    pgcBase.AddPage("tsAfastamentos", "Afastamentos");
    pgcBase.AddPage("tsHistorico", "Histórico");
    sgHistoricoCol.Name = "sgHistoricoCol";
    pCarregaDadosHistoricoCol();
    FEditReferencia = &edREFFN;
    sgVerbas->OnCongelaVerbaZerada = [this](TStringGrid_Calculo &g, TVerbaGrid &v, bool &c) {
        sgVerbasCongelaVerbaZerada(g, v, c);
    };
    RegistraComando("edREFFN", "entrar", [this](const TArgsComando &) {
        Foco = "edREFFN";
        edREFFNEnter();
    });
    RegistraComando("edREFFN", "sair", [this](const TArgsComando &) { edREFFNExit(); });
    RegistraComando("edREFFN", "alterar", [this](const TArgsComando &a) {
        auto it = a.find("texto");
        edREFFN.SetText(it == a.end() ? "" : it->second.AsString());
    });
    RegistraComando("InconsistenciasCalc", "executar", [this](const TArgsComando &a) {
        auto it = a.find("indice");
        InconsistenciasCalcExecuteItem(it == a.end() ? -1 : int(it->second.AsInt64()));
    });
    RegistraComando("spPlanilhaLancamento", "clicar", [this](const TArgsComando &) { spPlanilhaLancamento.Click(); });
    for (auto [id, tipo] :
         {std::pair{"pnDescFGTS", TTipoBase::baseFGTS}, std::pair{"pnDescSalFam", TTipoBase::baseSalFamilia},
          std::pair{"pnDescRais", TTipoBase::baseRais}}) {
        const TTipoBase t = tipo;
        RegistraComando(id, "clicar", [this, t](const TArgsComando &) {
            pMontaBasesTotais();
            pChamaBaseImpostos(t);
        });
    }
    // The employee edit's events: the entering ones empty the red note and close the spreadsheet.
    RegistraComando("edCODEMP", "entrar", [this](const TArgsComando &) {
        Foco = "edCODEMP";
        edCODEMPEnter();
        spPlanilhaLancamento.Enabled = false;
        lbEstaDemitido.Caption.clear();
    });
    RegistraComando("edCODCOL", "entrar", [this](const TArgsComando &) {
        Foco = "edCODCOL";
        edCODCOLEnter();
        spPlanilhaLancamento.Enabled = false;
        lbEstaDemitido.Caption.clear();
    });
    RegistraComando("sgVerbas", "sair", [this](const TArgsComando &) {
        sgVerbasExit();
        spPlanilhaLancamento.Enabled = false;
        if (GridFocado())
            FocoColaboradorOuEmpresa();
    });
}

TfrPadraoCalculo_Individual::~TfrPadraoCalculo_Individual() = default;

void TfrPadraoCalculo_Individual::FormCreate() {
    TfrPadraoCalc_Individual::FormCreate();
    FPermiteDemitidos = false;
    FDAORescisao.reset(TRescisaoMGR::CreateMgr(nullptr));
    FDAOTransCol.reset(TTransColMGR::CreateMgr(nullptr));
    FDAOColab.reset(TRH_COLCONMGR::CreateMgr(nullptr));
    edREFFN.Text = TDateTime_JOV::GetRefComBarras(RefMicroTela());
    MontaInterfaceCalculo();
    ZeraBases();
    FVerificaIntermitente = true;
}

// --- the month ---------------------------------------------------------------------------------------------

int TfrPadraoCalculo_Individual::ReferenciaDoEdit() const {
    const std::string t = Trim(edREFFN.Text);
    if (t.empty())
        return 0;
    int64_t a = 0, m = 0;
    switch (edREFFNTipo) {
    case TTipoData::tdAno:
        return TextToInt64(t, a) ? int(a) * 100 + 12 : 0;
    case TTipoData::tdReferencia: {
        const size_t b = t.find('/');
        if (b == std::string::npos || !TextToInt64(t.substr(0, b), m) || !TextToInt64(t.substr(b + 1), a) || m < 1 ||
            m > 12)
            return 0;
        return int(a * 100 + m);
    }
    default: {
        const TDateTime d = DataDoEdit();
        return d.IsNull() ? RefMicroTela() : d.Referencia();
    }
    }
}

TDateTime TfrPadraoCalculo_Individual::DataDoEdit() const {
    if (edREFFNTipo != TTipoData::tdDataBrasil && edREFFNTipo != TTipoData::tdDataInteiro)
        return TDateTime();
    const auto d = ParseDate(Trim(edREFFN.Text));
    return d ? *d : TDateTime();
}

int TfrPadraoCalculo_Individual::fReferenciaCalculo() { return ReferenciaDoEdit(); }

std::string TfrPadraoCalculo_Individual::GetDataHistorico() {
    const int ref = fReferenciaCalculo();
    if (!ref)
        return "''";
    const TDateTime d = TDateTime::EncodeDate(ref / 100, ref % 100, DaysInMonth(ref / 100, ref % 100));
    return SqlDate(d); // quoted already
}

TDateTime TfrPadraoCalculo_Individual::GetDataInicioBloqCalc() {
    const int micro = RefMicroTela(), anoMicro = micro / 100, mesMicro = micro % 100;
    const std::string t = Trim(edREFFN.Text);
    int64_t n = 0;
    switch (edREFFNTipo) {
    case TTipoData::tdDataBrasil:
    case TTipoData::tdDataInteiro:
        return DataDoEdit();
    case TTipoData::tdDia:
        return TextToInt64(t, n) ? TDateTime::EncodeDate(anoMicro, mesMicro, int(n)) : TDateTime();
    case TTipoData::tdMes:
        return TextToInt64(t, n) ? TDateTime::EncodeDate(anoMicro, int(n), 1) : TDateTime();
    case TTipoData::tdAno:
        return TextToInt64(t, n) ? TDateTime::EncodeDate(int(n), mesMicro, 1) : TDateTime();
    case TTipoData::tdReferencia: {
        const int r = ReferenciaDoEdit();
        return r ? TDateTime::EncodeDate(r / 100, r % 100, 1) : TDateTime();
    }
    case TTipoData::tdDiaMes: {
        const size_t b = t.find('/');
        int64_t m = 0;
        return b != std::string::npos && TextToInt64(t.substr(0, b), n) && TextToInt64(t.substr(b + 1), m)
                   ? TDateTime::EncodeDate(anoMicro, int(m), int(n))
                   : TDateTime();
    }
    }
    return TDateTime::Today();
}

TDateTime TfrPadraoCalculo_Individual::GetDataFimBloqCalc() {
    const TDateTime inicio = GetDataInicioBloqCalc();
    if (inicio.IsNull())
        return inicio;
    switch (edREFFNTipo) {
    case TTipoData::tdMes:
    case TTipoData::tdAno:
    case TTipoData::tdReferencia:
        return TDateTime::EncodeDate(inicio.Year(), inicio.Month(), DaysInMonth(inicio.Year(), inicio.Month()));
    default:
        return inicio;
    }
}

// --- before loading -------------------------------------------------------------------------------------

void TfrPadraoCalculo_Individual::BeforeOnLoadOrExecuteCalculo(bool &prPodeCarregar) {
    if (!edREFFN.HasValue()) {
        SetFocus(edREFFN.Name);
        prPodeCarregar = false;
        DlgWarOk(edREFFNTipo == TTipoData::tdAno          ? "Ano não informado!"
                 : edREFFNTipo == TTipoData::tdReferencia ? "Competência não informada!"
                                                          : "Data não informada!");
    }
}

void TfrPadraoCalculo_Individual::BeforeOnLoadCalculo(bool &prPodeCarregar) {
    TfrPadraoCalc_Individual::BeforeOnLoadCalculo(prPodeCarregar);
    if (!edREFFN.HasValue()) {
        prPodeCarregar = false;
        return;
    }
    sgVerbas->Empresa = edCODEMP.AsInteger();
    sgVerbas->Colaborador = edCODCOL.AsInteger();
    sgVerbas->RefCalculo = fReferenciaCalculo();
}

void TfrPadraoCalculo_Individual::BeforeGridVerbasEnter(bool &prPodeEntrarGridVerbas) {
    TfrPadraoCalc_Individual::BeforeGridVerbasEnter(prPodeEntrarGridVerbas);
    if (!prPodeEntrarGridVerbas)
        return;
    const int emp = edCODEMP.AsInteger(), col = edCODCOL.AsInteger(), micro = RefMicroTela();
    if (!FDAOColab->Search_Calculo_Individual(emp, col, micro) && !FDAORescisao->Search_Calc_Ind2(emp, col, micro)) {
        prPodeEntrarGridVerbas = false;
        DlgInfOk("Colaborador/contribuinte não existe!");
        return;
    }
    // The grid calculates the employee and month on screen.
    sgVerbas->Empresa = emp;
    sgVerbas->Colaborador = col;
    sgVerbas->RefCalculo = fReferenciaCalculo();
}

void TfrPadraoCalculo_Individual::AfterGridVerbasEnter() {
    TfrPadraoCalc_Individual::AfterGridVerbasEnter();
    spPlanilhaLancamento.Enabled = true;
}

bool TfrPadraoCalculo_Individual::ColaboradorJaFoiDemitido() {
    return FDAORescisao->Search_Calc_Ind2(edCODEMP.AsInteger(), edCODCOL.AsInteger(), ReferenciaDoEdit());
}

void TfrPadraoCalculo_Individual::MostraNotaVermelha(const std::string &prTexto, TDateTime prData) {
    lbEstaDemitido.Caption = prTexto + DataBr(prData);
    lbEstaDemitido.Cor = "red";
}

bool TfrPadraoCalculo_Individual::PodeEntrarGrid() {
    if (FBloqueiaEntradaGridQuandoErraSenha) {
        FBloqueiaEntradaGridQuandoErraSenha = false;
        return false;
    }
    const int emp = edCODEMP.AsInteger(), col = edCODCOL.AsInteger();
    FDAOTransCol->Select_Calc_Ind_Novo(emp, 0);
    lbEstaDemitido.Caption.clear();
    lbEstaDemitido.Cor.clear();
    const int ref = fReferenciaCalculo();
    auto recusa = [this](const std::string &prTexto) {
        DlgInfOk(prTexto);
        SetFocus("edCODCOL");
        return false;
    };
    // The transfers of the company: out of it, and into it.
    bool saida = false, entrada = false;
    TDateTime dataSaida, dataEntrada;
    TTransColMGR &t = *FDAOTransCol;
    for (t.First(); !t.Eof(); t.Next()) {
        if (!saida && t.FN("BDCODEMPORIG").AsInteger() == emp && t.FN("BDCODCOLORIG").AsInteger() == col) {
            saida = true;
            dataSaida = t.FN("BDDATATRFORIG").AsDateTime();
        }
        const bool destino = t.FN("BDCODEMPDEST").AsInteger() == emp && t.FN("BDCODCOLDEST").AsInteger() == col;
        const bool chegouDepois = t.FN("BDCODEMP").AsInteger() == emp && t.FN("BDCODCOL").AsInteger() == col &&
                                  !t.FN("BDDATATRFCOL").IsNull() &&
                                  t.FN("BDDATATRFCOL").AsDateTime().Referencia() > ref;
        if (!entrada && (destino || chegouDepois)) {
            entrada = true;
            dataEntrada =
                t.FN("BDDATATRFCOL").IsNull() ? t.FN("BDDATATRFDEST").AsDateTime() : t.FN("BDDATATRFCOL").AsDateTime();
        }
    }
    if (saida) {
        // The last day in the company is the day before the transfer.
        const TDateTime ultimo = dataSaida - 1;
        const int refTeste = edREFFNTipo == TTipoData::tdAno ? ref : ReferenciaDoEdit();
        if (ultimo.Referencia() < refTeste) {
            if (GetTipoCalculo() == TTipoCalculoRH::tcalcPLR || FPermiteDemitidos)
                MostraNotaVermelha("Transferido em: ", ultimo);
            else
                return recusa("Esse colaborador/contribuinte foi transferido da empresa (" + DataBr(ultimo) + ")");
        }
        return true;
    }
    if (ColaboradorJaFoiDemitido()) {
        const TDateTime d = FDAORescisao->GetDATARESCISAO();
        if (d.Referencia() < ref) {
            if (FPermiteDemitidos)
                MostraNotaVermelha("Demitido em: ", d);
            else
                return recusa("Esse colaborador/contribuinte já foi desligado da empresa (" + DataBr(d) + ")");
        }
        return true;
    }
    if (entrada) {
        if (ref < dataEntrada.Referencia()) {
            if (FPermiteDemitidos)
                MostraNotaVermelha("Transferido em: ", dataEntrada);
            else
                return recusa("Esse colaborador/contribuinte foi transferido para esta empresa em (" +
                              DataBr(dataEntrada) + ")");
        }
        return true;
    }
    if (FDAOColab->Search_Calculo_Individual(emp, col, RefMicroTela())) {
        const TDateTime adm = FDAOColab->FN("BDDATAADMCOL").AsDateTime();
        if (!adm.IsNull() && ref < adm.Referencia())
            return recusa("A data de admissão é posterior a competência do cálculo (" + DataBr(adm) + ")");
    }
    return true;
}

void TfrPadraoCalculo_Individual::edCODCOLExit(int prTeclaSaida, int prShift) {
    TfrPadraoCalc_Individual::edCODCOLExit(prTeclaSaida, prShift);
    if (edCODCOL.HasValue() && FVerificaIntermitente && GetTipoCalculo() != TTipoCalculoRH::tcalcFerias &&
        FDAOColab->IsIntermitente(edCODEMP.AsInteger(), edCODCOL.AsInteger(), 0, 0)) {
        DlgInfOk("Este colaborador possui contrato intermitente,\rportanto deverá ser utilizado o modelo de cálculo "
                 "específico de intermitente!");
        SetFocus("edCODCOL");
    }
}

void TfrPadraoCalculo_Individual::edREFFNEnter() { spPlanilhaLancamento.Enabled = false; }

void TfrPadraoCalculo_Individual::edREFFNExit() {
    if (FTeclouEsc || !edCODEMP.HasValue() || !edCODCOL.HasValue())
        return;
    OnLoadOrExecuteCalculo();
}

// --- navigation ---------------------------------------------------------------------------------------------

void TfrPadraoCalculo_Individual::CarregaFolhaBotoes() {
    edCODCOL.Text = std::to_string(FDAOColab->FN("BDCODCOL").AsInteger());
    edCODCOL.Descricao = FDAOColab->FN("BDNOMCOL").AsString();
    OnLoadCalculo();
    spExcluir.Enabled = false;
    spRecalcularFolha.Enabled = false;
}

void TfrPadraoCalculo_Individual::PrimeiroRegistro() {
    spPrimeiroRegistro.Enabled = spRegistroAnterior.Enabled = false;
    spProximoRegistro.Enabled = spUltimoRegistro.Enabled = true;
    if (FDAOColab->Search_Calculo_Individual_First(edCODEMP.AsInteger(), edCODCOL.AsInteger(), RefMicroTela()))
        CarregaFolhaBotoes();
}

void TfrPadraoCalculo_Individual::UltimoRegistro() {
    spPrimeiroRegistro.Enabled = spRegistroAnterior.Enabled = true;
    spProximoRegistro.Enabled = spUltimoRegistro.Enabled = false;
    if (FDAOColab->Search_Calculo_Individual_Last(edCODEMP.AsInteger(), edCODCOL.AsInteger(), RefMicroTela()))
        CarregaFolhaBotoes();
}

void TfrPadraoCalculo_Individual::ProximoRegistro() {
    const int emp = edCODEMP.AsInteger();
    if (FDAOColab->Search_Calculo_Individual_Next(emp, edCODCOL.AsInteger(), RefMicroTela()))
        CarregaFolhaBotoes();
    spPrimeiroRegistro.Enabled = spRegistroAnterior.Enabled = true;
    const bool ultimo = FDAOColab->GetUltimoColaborador(emp, edCODCOL.AsInteger(), ReferenciaDoEdit());
    spProximoRegistro.Enabled = spUltimoRegistro.Enabled = !ultimo;
}

void TfrPadraoCalculo_Individual::RegistroAnterior() {
    const int emp = edCODEMP.AsInteger();
    if (!FDAOColab->Search_Calculo_Individual_Prior(emp, edCODCOL.AsInteger(), ReferenciaDoEdit()))
        return;
    spPrimeiroRegistro.Enabled = spRegistroAnterior.Enabled = true;
    spProximoRegistro.Enabled = spUltimoRegistro.Enabled = true;
    CarregaFolhaBotoes();
    if (FDAOColab->GetPrimeiroColaborador(emp, edCODCOL.AsInteger(), ReferenciaDoEdit()))
        spPrimeiroRegistro.Enabled = spRegistroAnterior.Enabled = false;
}

// --- after a calculation ------------------------------------------------------------------------------------

void TfrPadraoCalculo_Individual::pFimContabilizacao() {
    TfrPadraoCalc_Individual::pFimContabilizacao();
    const int ref = fReferenciaCalculo();
    if (ref <= 202002)
        return;
    std::unique_ptr<TRHF_COLCON_MVINCMGR> mv(TRHF_COLCON_MVINCMGR::CreateMgr(nullptr));
    mv->Select_Lanc_INSS_Ignorado("BDCODEMP = " + std::to_string(edCODEMP.AsInteger()),
                                  "BDCODCOL = " + std::to_string(edCODCOL.AsInteger()), ref);
    if (!mv->Eof())
        InconsistenciasCalc.Add_Atencao(
            "O colaborador possui lançamento de múltiplos vínculos com categoria eSocial de contribuinte/autônomo, "
            "este "
            "lançamento não é mais necessário devido alterações do eSocial. Informe a data fim neste lançamento.",
            true,
            TDadosInconsMV{mv->FN("BDCODEMP").AsInteger(), mv->FN("BDCODCOL").AsInteger(),
                           mv->FN("BDCODMV").AsInteger()},
            {}, "", "");
}

void TfrPadraoCalculo_Individual::InconsistenciasCalcExecuteItem(int prIndice) {
    const auto &itens = InconsistenciasCalc.Itens();
    if (prIndice < 0 || prIndice >= int(itens.size()))
        return;
    const std::any &o = itens[size_t(prIndice)].Objeto;
    if (o.type() == typeid(TDadosInconsMV))
        TPackagesUtil::CarregaFormParamsObj("TfrLancamentoMultiplosVinculos", this, {o});
    else if (o.type() == typeid(TDadosInconsOrgMV))
        TPackagesUtil::CarregaFormParamsObj("TfrOrganizaMultiplosVinculosTreeView", this, {o});
}

// --- the spreadsheet and zeroing a launched item ---------------------------------------------------------

void TfrPadraoCalculo_Individual::CarregaPlanilhaLancamentos() {
    if (!spPlanilhaLancamento.Visible || !spPlanilhaLancamento.Enabled)
        return;
    TDateTime data;
    const std::string t = Trim(edREFFN.Text);
    if (edREFFNTipo == TTipoData::tdAno)
        data = ParseDate("01/12/" + t).value_or(TDateTime());
    else if (edREFFNTipo == TTipoData::tdDataBrasil || edREFFNTipo == TTipoData::tdDataInteiro)
        data = DataDoEdit();
    else
        data = ParseDate("01/" + t).value_or(TDateTime());
    if (FDAOColab->Search_Calculo_Individual(edCODEMP.AsInteger(), edCODCOL.AsInteger(), RefMicroTela())) {
        const TDateTime adm = FDAOColab->FN("BDDATAADMCOL").AsDateTime();
        if (data.IsNull() || (!adm.IsNull() && data.DateNumber() < adm.DateNumber()))
            data = adm;
    }
    TPackagesUtil::CarregaFormParamsObj(GetFormPlanilha(), sgVerbas,
                                        {edCODEMP.AsInteger(), edCODCOL.AsInteger(), data});
}

void TfrPadraoCalculo_Individual::sgVerbasCongelaVerbaZerada(TStringGrid_Calculo &, TVerbaGrid &prVerba,
                                                             bool &prContinua) {
    const int origem = static_cast<int>(prVerba.FOrVerba);
    if (origem != 7 && origem != 8 && origem != 9 && origem != 18)
        return;
    const int r =
        MessageDlgJOV("Esta verba está lançada na planilha de lançamentos.\rO que fazer?", TTipoMensagem::tmConfirmacao,
                      {{"Apenas zerar a verba no cálculo", mrYes},
                       {"Zerar a verba e apagar da planilha", mrOk},
                       {"Cancelar", mrCancel}});
    if (r == mrYes)
        return;
    if (r != mrOk) {
        prContinua = false;
        return;
    }
    const int emp = edCODEMP.AsInteger(), col = edCODCOL.AsInteger(), ref = fReferenciaCalculo();
    if (origem == 9) {
        std::unique_ptr<TVerbasPrepFNMGR> m(TVerbasPrepFNMGR::CreateMgr(nullptr));
        m->DeleteLanc(emp, col, prVerba.FCodVerba, ref);
    } else {
        std::unique_ptr<TPlanLancMGR> m(TPlanLancMGR::CreateMgr(nullptr));
        m->DeleteLanc(emp, col, ref, prVerba.FCodVerba);
    }
}

// --- bases -----------------------------------------------------------------------------------------------------

void TfrPadraoCalculo_Individual::CarregaBases() {
    TfrPadraoCalc_Individual::CarregaBases();
    pnSalarioBase.Caption = Mascara(FBasesFolha.FSalarioBase);
    pnBaseFGTS.Caption = Mascara(FBasesFolha.SumBasesFGTS());
    pnValorFGTS.Caption = Mascara(FBasesFolha.SumValoresFGTS());
    pnBaseSalFam.Caption = Mascara(FBasesFolha.FBaseSalFam);
    pnValorSalFam.Caption = Mascara(FBasesFolha.FValorSalFam);
    pnBaseRais.Caption = Mascara(FBasesFolha.FBaseRais);
}

void TfrPadraoCalculo_Individual::ZeraBases() {
    TfrPadraoCalc_Individual::ZeraBases();
    for (TPainelTexto *p : {&pnSalarioBase, &pnBaseFGTS, &pnValorFGTS, &pnBaseSalFam, &pnValorSalFam, &pnBaseRais})
        p->Caption = "0,00";
    LimpaOutrasInformacoes();
}

void TfrPadraoCalculo_Individual::LimpaOutrasInformacoes() {
    TfrPadraoCalc_Individual::LimpaOutrasInformacoes();
    AfterLimpaOutrasInformacoes();
}

void TfrPadraoCalculo_Individual::CarregaOutrasInformacoes() {
    TfrPadraoCalc_Individual::CarregaOutrasInformacoes();
    AfterCarregaOutrasInformacoes();
}

void TfrPadraoCalculo_Individual::CarregaAbaBases(const std::string &prAba) {
    TfrPadraoCalc_Individual::CarregaAbaBases(prAba);
    if (prAba == "tsHistorico")
        pCarregaDadosHistoricoCol();
}

std::string TfrPadraoCalculo_Individual::GetSqlHistorico() {
    // The company and employee are the edits' integers, never their typed text.
    return "select h.bdordem, h.bdcodtpcc, p.bddataentrada, p.bdhoraentrada, cc.bdctalon, cc.bdnomcta  from "
           "SP_QRH_CC_DATA(" +
           std::to_string(edCODEMP.AsInteger()) + "," + std::to_string(edCODCOL.AsInteger()) + "," +
           GetDataHistorico() +
           ") h  left outer join qrhf_emp_tprepfn p on (h.bdcodemp = p.bdcodemp and h.bdcodcol = p.bdcodcol and "
           "h.bdordem = p.bdordem)  left outer join centros_tpcc cc on (cc.bdcodcentro = h.bdcodcentro and "
           "cc.bdcodtpcc = h.bdcodtpcc) ";
}

void TfrPadraoCalculo_Individual::pCarregaDadosHistoricoCol() {
    sgHistoricoCol.Configura({{"Ordem", 55},
                              {"Data entrada", 75},
                              {"Hora entrada", 70},
                              {"Centro de custo", 100},
                              {"Classificação", 74},
                              {"Descrição", 200}},
                             2);
    if (!edCODEMP.HasValue() || !edCODCOL.HasValue() || !fReferenciaCalculo())
        return;
    const auto texto = [](const Variant &v) { return v.IsNull() ? std::string() : v.AsString(); };
    for (const auto &h : ConexaoAtual()->Query(GetSqlHistorico()).rows) {
        sgHistoricoCol.SetRowCount(sgHistoricoCol.RowCount() + 1);
        const int r = sgHistoricoCol.RowCount() - 2;
        sgHistoricoCol.SetCells(0, r, texto(h[0]));
        sgHistoricoCol.SetCells(1, r, h[2].IsNull() ? "" : DataBr(h[2].AsDateTime()));
        sgHistoricoCol.SetCells(2, r, h[3].IsNull() ? "" : HoraMinuto(h[3].AsDateTime()));
        sgHistoricoCol.SetCells(3, r, texto(h[1]));
        sgHistoricoCol.SetCells(4, r, texto(h[4]));
        sgHistoricoCol.SetCells(5, r, texto(h[5]));
    }
}

std::string TfrPadraoCalculo_Individual::GetSqlFaltasCol() {
    const std::string ano = std::to_string(fReferenciaCalculo() / 100);
    return "select BDREFFAL, cast(sum(BDHORASFAL) as integer) BDTOTAL from QRH_EMP_TFALTAS_ITENS FALTAS where "
           "FALTAS.BDCODEMP = " +
           std::to_string(edCODEMP.AsInteger()) + " and FALTAS.BDCODCOL = " + std::to_string(edCODCOL.AsInteger()) +
           " and FALTAS.BDTIPOFAL = 1 and FALTAS.BDTIPODESCFAL = 0 and FALTAS.BDREFFAL between " + ano + "01 and " +
           ano + "12 group by FALTAS.BDREFFAL order by FALTAS.BDREFFAL";
}

void TfrPadraoCalculo_Individual::VisaoControles(std::vector<TControleVisao> &prControles) {
    TfrPadraoCalc_Individual::VisaoControles(prControles);
    prControles.push_back(VisaoPainel(lbReferencia));
    prControles.push_back(VisaoCampo(edREFFN));
    prControles.push_back(VisaoBotao(spPlanilhaLancamento));
    prControles.push_back(VisaoPainel(lbEstaDemitido));
    for (const TPainelTexto *p : {&pnSalarioBase, &pnDescFGTS, &pnBaseFGTS, &pnValorFGTS, &pnDescSalFam, &pnBaseSalFam,
                                  &pnValorSalFam, &pnDescRais, &pnBaseRais, &pnValorRais})
        prControles.push_back(VisaoPainel(*p));
}

} // namespace folha
