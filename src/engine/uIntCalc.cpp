#include "engine/uIntCalc.h"

#include "engine/uCalculo.h"
#include "engine/uVerbasNao.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/ParserFormulaTree.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uQRH_EMP_TREDUCAOCOLMGR.h"
#include "platform/ombrel/uSindTrabMGR.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>

namespace folha {

namespace {

//! The value kept in a cache entry, read from the field its name fills.
Variant ValorDoCampo(const TFormulaCalc &prEntrada, VarType prTipo) {
    Variant v = prEntrada.Value();
    if (!v.IsNull())
        return v;
    switch (prTipo) {
    case VarType::Boolean:
        return Variant(prEntrada.ValorBoolean);
    case VarType::Integer:
        return Variant(prEntrada.ValorInteger != 0    ? prEntrada.ValorInteger
                       : prEntrada.ValorSmallInt != 0 ? prEntrada.ValorSmallInt
                                                      : prEntrada.ValorShortInt);
    case VarType::Real:
        return Variant(prEntrada.ValorReal);
    case VarType::Money:
        return Variant(prEntrada.ValorCurrency);
    case VarType::Text:
        return Variant(prEntrada.ValorString);
    case VarType::Date:
        return Variant(prEntrada.ValorDateTime);
    case VarType::Null:
        break;
    }
    return Variant();
}

} // namespace

TIntCalc::TIntCalc(TComponent *AOwner) : TParserFormulaRH(AOwner) {
    setRetiraProporcTomador();
    IniciaVariaveis();
}

TIntCalc::~TIntCalc() {
    if (FVinculado && FColCon)
        FColCon->DesvinculaIntCalc(this);
}

void TIntCalc::DesvinculaCalculo() {
    if (FColCon) {
        if (FContrato == FColCon)
            SetContrato(nullptr);
        if (FVerbasCalc == FColCon->FVerbas)
            FVerbasCalc = nullptr;
        if (FVerbasEspeciais == FColCon->FVerbasEspeciais)
            FVerbasEspeciais = nullptr;
        if (FInconsistencia_JOV == FColCon->FInconsistencias)
            FInconsistencia_JOV = nullptr;
        if (FDAOSit && FDAOSit == FColCon->FDAOSitCol.get())
            FDAOSit = nullptr;
        if (FDAOFer && FDAOFer == FColCon->FDAOFerias.get())
            FDAOFer = nullptr;
        if (FDAOFerRef && FDAOFerRef == FColCon->FDAOFeriasRef.get())
            FDAOFerRef = nullptr;
    }
    FColCon = nullptr;
    FVinculado = false;
}

// --- names ---------------------------------------------------------------------------------------------------

bool TIntCalc::GetValue(const std::string &name, Variant &value, TArgs &args) {
    if (const TEntradaVocabulario *e = TVocabulario::Instancia().Procura(name)) {
        value = ResolveNome(*e, args);
        return true;
    }
    return TParserFormulaRH::GetValue(name, value, args);
}

bool TIntCalc::GetValueById(uint32_t id, const std::string &name, Variant &value, TArgs &args) {
    if (const TEntradaVocabulario *e = TVocabulario::Instancia().Entrada(id)) {
        value = ResolveNome(*e, args);
        return true;
    }
    return TParserFormulaRH::GetValue(name, value, args); // unknown: the framework reports the name
}

void TIntCalc::BindNames(const CompiledFormula &formula) {
    const TVocabulario &vocabulario = TVocabulario::Instancia();
    for (const parser_formula_tree::NameRef &n : formula.names) {
        const TDescricaoNome *d = vocabulario.Entrada(n.id) ? vocabulario.Descricao(n.id) : nullptr;
        if (!d || d->AceitaArgs(static_cast<int>(n.arg_count))) {
            uint32_t pos = n.pos;
            if (vocabulario.Entrada(n.id))
                if (std::string erro = vocabulario.ConfereArgumentos(formula, n, pos); !erro.empty())
                    RaiseCompiledError(formula, pos, EParserError::Kind::Type, erro);
            continue;
        }
        const std::string esperados = d->Aridade();
        RaiseCompiledError(formula, n.pos, EParserError::Kind::ArgumentCount,
                           "A função " + n.written + " espera " + esperados +
                               (esperados == "1" ? " argumento" : " argumentos") + "; recebeu " +
                               std::to_string(n.arg_count));
    }
}

Variant TIntCalc::ResolveNome(const TEntradaVocabulario &prEntrada, TArgs &prArgs) {
    if (prEntrada.Cache == TCacheNome::cnNenhum)
        return prEntrada.Handler(*this, prArgs);
    // The entry is kept and found by the name's number: a cached name costs no text work per use.
    const int ref = prEntrada.Cache == TCacheNome::cnCalculadoRef0 ? 0 : FReferencia;
    if (prEntrada.Cache != TCacheNome::cnSempre) {
        int indice = 0;
        if (FListaForm.FormulaCalculadaPorId(ref, prEntrada.Id, indice))
            return ValorDoCampo(FListaForm.GetFormulaCalc(indice), prEntrada.Tipo);
    }
    Variant v = prEntrada.Handler(*this, prArgs);
    if (v.Type() == VarType::Money) // amounts are kept to four decimals
        v = Variant(Arredonda(v.AsCurrency(), 4));
    if (prEntrada.Cache == TCacheNome::cnSempre)
        FListaForm.SubstituiPorId(ref, prEntrada.Id, prEntrada.Nome, v);
    else
        FListaForm.AddPorId(ref, prEntrada.Id, prEntrada.Nome, v);
    return v;
}

// --- the driver ------------------------------------------------------------------------------------------------

void TIntCalc::Calcula() {
    if (FColCon) {
        FColCon->FInconsistenciasCalc.FCalculou = true;
        if (FColCon->FListaDepPensao)
            FColCon->FListaDepPensao->Clear();
    }
    FLPAquCompFerias.clear();
    FTabelaIRAusente = false;
    Instruction_01_InicializaVariaveis();
    // Another vendor's data being imported keeps its items as they came.
    if (!EstaImportandoConcorrentes()) {
        Instruction_02_AdicionaEspelhos();
        if (FColCon)
            FColCon->BeforeInstruction_03_CalculaVerbasSemAutomaticas();
        Instruction_03_CalculaVerbasSemAutomaticas(false);
        Instruction_04_IncluiImpostos();
        Instruction_05_CalculaVerbasAutomaticas();
        Instruction_06_CalculaArredondamentos();
        Instruction_07_CalculaEstouros();
        Instruction_08_InconformidadesESocial();
    }
    if (FColCon) {
        FColCon->FInconsistenciasCalc.FQtdeVerbas = FVerbasCalc ? FVerbasCalc->Count() : 0;
        FColCon->FInconsistenciasCalc.FLiquidoFolha = GetLiquido();
    }
}

void TIntCalc::Instruction_01_InicializaVariaveis() {
    if (FColCon) {
        FColCon->VinculaIntCalc(this); // an interpreter linked by hand is unlinked as well when the calculation goes
        FVerbasCalc = FColCon->FVerbas;
        FVerbasEspeciais = FColCon->FVerbasEspeciais;
        FReferencia = FColCon->FReferencia;
        if (!FContrato)
            SetContrato(FColCon); // the employee under calculation is the calculation's current row
        if (!FInconsistencia_JOV)
            FInconsistencia_JOV = FColCon->FInconsistencias;
        if (!FDAOSit) // the run's situations, unless a caller lent its own
            FDAOSit = FColCon->FDAOSitCol.get();
        if (!FDAOFer) // and its vacation records likewise
            FDAOFer = FColCon->FDAOFerias.get();
        if (!FDAOFerRef)
            FDAOFerRef = FColCon->FDAOFeriasRef.get();
        FColCon->BeforeIniciaVariaveis();
    }
    IniciaVariaveis();
    if (FColCon)
        FColCon->AfterIniciaVariaveis();
}

void TIntCalc::Instruction_02_AdicionaEspelhos() {
    if (!FColCon || !FVerbasCalc)
        return;
    TVerbasCalc *&verbas = FColCon->FVerbas;
    FColCon->VerificaVerbasNao(verbas, false);
    FColCon->BeforeAddVerbasEspelho(verbas);
    AdicionaVerbasEspelho(verbas);
    FColCon->AfterAddVerbasEspelho(verbas);
    FColCon->CalculaMedias(verbas);
    FColCon->AfterCalculaMedias(verbas);
    EliminaVerbasMenores(verbas);
    EliminaVerbasSituacao(verbas);
    FColCon->VerificaVerbasNao(verbas, false);
}

void TIntCalc::Instruction_03_CalculaVerbasSemAutomaticas(bool prSeparaEspecialPorPensao) {
    if (!FVerbasCalc)
        return;
    SeparaVerbasEspeciais(prSeparaEspecialPorPensao);
    OrdenaVerbas();
    CalculaSomenteVerbas(false);
}

void TIntCalc::Instruction_04_IncluiImpostos() {
    FVerbaAtu = nullptr;
    if (FColCon)
        FColCon->BeforeCalculaImpostos();
    CalcImp();
    if (FColCon)
        FColCon->AfterCalculaImpostos();
}

void TIntCalc::Instruction_05_CalculaVerbasAutomaticas() {
    CalculaSomenteVerbasEspeciais();
    CalculaSomenteVerbas(true);
}

void TIntCalc::Instruction_06_CalculaArredondamentos() {
    if (FColCon)
        FColCon->BeforeCalculaArredondamento();
    CalcArred();
    if (FColCon)
        FColCon->AfterCalculaArredondamento();
}

void TIntCalc::Instruction_07_CalculaEstouros() {
    if (FColCon)
        FColCon->BeforeCalculaEstouro();
    CalcEst();
    if (FColCon)
        FColCon->AfterCalculaEstouro();
}

void TIntCalc::Instruction_08_InconformidadesESocial() {
    // Every item paid must name its eSocial nature for the pay-item table (S-1010) of a company that
    // sends eSocial; a provision pays nothing.
    if (!FColCon || !FVerbasCalc || FColCon->IsProvisao() || !FColCon->ExigeNaturezaESocial(GetCODEMP()))
        return;
    for (const auto &v : *FVerbasCalc) {
        if (v->wValor <= Currency() || v->Dados().NaturezaRubrica != 0)
            continue;
        const std::string texto = "Não está configurada a natureza da rubrica do eSocial da verba " +
                                  std::to_string(v->wVerba) + " - " + v->GetDescVer() +
                                  ". Para envio da tabela S-1010 do eSocial é obrigatório realizar a configuração no "
                                  "cadastro de verbas no campo “Rubrica eSocial”.";
        // The integrated product's background service is not run here: the text goes to the calculation's list.
        if (TInconsistencias_JOV *lista = Inconsistencias())
            lista->Add_Informativo(texto, TCategoriaInconsistencia{"Empresa: " + std::to_string(GetCODEMP()),
                                                                   "Colaborador: " + std::to_string(GetCODCOL())});
        FColCon->GravaInconformidadeRubrica(GetCODEMP(), v->wVerba, texto);
    }
}

void TIntCalc::IniciaVariaveis() {
    FListaForm.Clear();
    FDescrCalcPropAdSalParcela.clear();
    FMesesDireito13PBM.fill(false);
    FDiasFerias = FDiasAbono = FDiasFeriasDob = FDiasAbonoDob = Currency();
    FCalculandoPensoes = FCalcRefFerias = FSelectAux = false;
    FAliqIRN = FAliqIR13 = FAliqIRFe = Currency::FromUnits(-1);
    FAliqIRPFe = Currency();
    FProcCalc.clear();
    FVerbaAtu = nullptr;
    FOrdemAvaliacao.clear();
    FErrosFormula = 0;
    FMesCalc = FReferencia % 100;
    FAnoCalc = FReferencia / 100;
    FCalculaIRComplementar = true;
    FOrdemCC = -1;
    FCalcPensaoJudicial = FCalculoValorIRPensao13 = FCalcPensoesNovo = FEstrangeiroNaoResidente = false;
    FUsaDescSimpl = true;
    FBFGTSManual = FVFGTSManual = FBFGTS13Manual = FVFGTS13Manual = Currency();
    FBFGTS13Adiantado = FVFGTS13Adiantado = Currency();
    LimpaValoresIR();
}

void TIntCalc::LimpaValoresIR() {
    FValoreIRCalculadosFN = FValoreIRCalculados13 = FValoreIRCalculadosFER = TResultIr{};
    FRDadosIRDetalhado.Clear();
}

void TIntCalc::OrdenaVerbas() {
    if (!FVerbasCalc)
        return;
    // Display order, then code: a stable order for equal display orders.
    std::vector<std::unique_ptr<TVerbaCalc>> itens;
    while (FVerbasCalc->Count() > 0)
        itens.push_back(FVerbasCalc->Extract(0));
    std::stable_sort(itens.begin(), itens.end(), [](const auto &a, const auto &b) {
        if (a->GetOrdemVerba() != b->GetOrdemVerba())
            return a->GetOrdemVerba() < b->GetOrdemVerba();
        return a->wVerba < b->wVerba;
    });
    for (auto &item : itens)
        FVerbasCalc->Add(item.release());
}

bool TIntCalc::Complemento13NaFolha() {
    if (!FColCon || FColCon->GetDemitidoNoMes() || FColCon->GetProjecaoAvisoNoMes() || FMesCalc != 12)
        return false;
    if (FTipoFolha != TTipoCalculoRH::tcalcFolhaNormal && FTipoFolha != TTipoCalculoRH::tcalcRescisao)
        return false;
    if (FColCon->GetTipoCalculo() != TTipoCalculoRH::tcalcFolhaNormal)
        return false;
    TEmpCalc *emp = FColCon->GetDAOEmp();
    return emp && emp->SearchKeyRefEmp(GetCODEMP()) && emp->GetCalculaComp13();
}

int TIntCalc::CompetenciaTempoServico() {
    if (FTipoFolha == TTipoCalculoRH::tcalcFerias && FColCon)
        return FColCon->GetPrimeiraCompetencia();
    return FReferencia;
}

void TIntCalc::OrdenaVerbasCalcPorCodigo() {
    if (!FVerbasCalc)
        return;
    std::vector<std::unique_ptr<TVerbaCalc>> itens;
    while (FVerbasCalc->Count() > 0)
        itens.push_back(FVerbasCalc->Extract(0));
    std::stable_sort(itens.begin(), itens.end(), [](const auto &a, const auto &b) { return a->wVerba < b->wVerba; });
    for (auto &item : itens)
        FVerbasCalc->Add(item.release());
}

TIntCalc *TIntCalc::CriaIntCalc() {
    auto *n = new TIntCalc(nullptr);
    n->FPai = this;
    n->FAninhado = true;
    n->SetReferencia(FReferencia);
    n->FMesCalc = FMesCalc;
    n->FAnoCalc = FAnoCalc;
    n->FColCon = FColCon;
    n->SetContrato(FContrato);
    n->SetColaborador(FCodEmp, FCodCol);
    n->FDAOSit = FDAOSit;
    n->FDAOFer = FDAOFer;
    n->FVerbasCalc = FVerbasCalc;
    n->FVerbasEspeciais = FVerbasEspeciais;
    n->FVerbasOutras = FVerbasOutras;
    n->FInconsistencia_JOV = Inconsistencias();
    n->FTipoFolha = FTipoFolha;
    n->FTipoAdSal = FTipoAdSal;
    n->FIntegral = FIntegral;
    n->FCalcRefFerias = FCalcRefFerias;
    n->FCalculandoEspeciais = FCalculandoEspeciais;
    n->FDiasFerias = FDiasFerias;
    n->FDiasAbono = FDiasAbono;
    n->FDiasFeriasDob = FDiasFeriasDob;
    n->FDiasAbonoDob = FDiasAbonoDob;
    n->FPercValorAdSal = FPercValorAdSal;
    n->FNaoCalculaIRMesmaCompetencia = FNaoCalculaIRMesmaCompetencia;
    n->FDAOFerRef = FDAOFerRef;
    n->FDAOVerbaAdSal = FDAOVerbaAdSal;
    n->FDAOVerbaRFeProprio = FDAOVerbaRFeProprio;
    n->FDAOApValeRef = FDAOApValeRef;
    n->FDAOApValeTrans = FDAOApValeTrans;
    n->FDAOMaiorRemuneracao = FDAOMaiorRemuneracao;
    n->FLPAquCompFerias = FLPAquCompFerias;
    n->FTotalProporc = FTotalProporc;
    n->FValorProporc = FValorProporc;
    n->FProcCalc = FProcCalc; // the items already under evaluation stay guarded inside
    FIntCalc = n;
    return n;
}

// --- small operations ------------------------------------------------------------------------------------------

bool TIntCalc::AdmMes() {
    if (!FContrato || FContrato->Eof())
        return false;
    const TDateTime adm = FContrato->GetDATAADMCOL();
    return !adm.IsNull() && adm.Referencia() == FReferencia;
}

bool TIntCalc::ResMes() {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, "rescmes", indice))
        return FListaForm.GetFormulaCalc(indice).ValorBoolean;
    // The month of the termination, or the month into which the notice is projected.
    bool res = false;
    if (FContrato && !FContrato->Eof()) {
        const TDateTime dem = FContrato->GetDataRescisao();
        res = (!dem.IsNull() && dem.Referencia() == FReferencia) || DiaProj() != 0;
    }
    FListaForm.Add(FReferencia, "rescmes", Variant(res));
    return res;
}

int TIntCalc::Idade() {
    if (!FContrato || FContrato->Eof())
        return -1;
    const TField nasc = FContrato->FN("BDDATANASCCOL");
    if (nasc.IsNull())
        return -1;
    const TDateTime n = nasc.AsDateTime();
    const TDateTime fim = FColCon ? FColCon->FDataFim : UltimoDiaMes(FReferencia);
    int idade = fim.Year() - n.Year();
    if (fim.Month() < n.Month() || (fim.Month() == n.Month() && fim.Day() < n.Day()))
        --idade;
    return idade;
}

void TIntCalc::EliminaVerbasMenores(TVerbasCalc *&prVerbas) {
    const int idade = Idade();
    if (!prVerbas || idade < 0 || idade >= 18) // age unknown: nothing is taken away
        return;
    for (int i = prVerbas->Count() - 1; i >= 0; --i)
        if (prVerbas->GetItem(i)->GetMenoresVer())
            prVerbas->Delete(i);
}

void TIntCalc::EliminaVerbasSituacao(TVerbasCalc *&prVerbas) {
    if (!prVerbas || prVerbas->Count() == 0)
        return;
    const proporcionalidade::TDadosMes dados = DadosMes();
    const proporcionalidade::TDiasMes mes = proporcionalidade::ContaDiasMes(dados);
    if (mes.DiasSitMes <= Currency()) // no grace days are kept: without situations no rule acts
        return;
    verbasnao::TMesSituacao m;
    m.DiasSit = mes.DiasSitMes;
    m.DiasDoMes = Currency::FromUnits(mes.DiasDoMes);
    m.DiasMesCalc = ChamaDiasMesCalc();
    m.PropSitTrinta = dados.Empresa.Presente && dados.Empresa.PropSitEmp;
    m.Fevereiro = Fevereiro();
    TVerbasCalc *registradas = FColCon ? FColCon->FVerbasNaoCons : nullptr;
    for (int i = 0; i < prVerbas->Count();) {
        TVerbaCalc &v = *prVerbas->GetItem(i);
        const verbasnao::TEfeitoSituacao efeito = verbasnao::EfeitoSituacao(v.GetSitVer(), m);
        if (efeito != verbasnao::TEfeitoSituacao::esNenhum && registradas && registradas->IndexOf(v.wVerba) < 0)
            registradas->AddVerba(v.wVerba, v.wRef, v.wValor, Currency(), Currency(), v.wRefAux, TOrVerba::tovnSituacao,
                                  "");
        if (efeito == verbasnao::TEfeitoSituacao::esApaga)
            prVerbas->Delete(i);
        else
            ++i;
    }
}

// --- references typed in hours ----------------------------------------------------------------------------------

bool TIntCalc::ReferenciasEmHoras() const {
    TEmpCalc *emp = FColCon ? FColCon->GetDAOEmp() : nullptr;
    return emp && !emp->Eof() && emp->FN("BDCODEMP").AsInteger() == GetCODEMP() && emp->GetRefHorEmp();
}

bool TIntCalc::ConvRefHorasDepois(const TVerbaCalc &prVerba) const {
    return prVerba.GetTipoRefVer() == TVerbaTipoRef::vtfHora && OrigemDigitada(prVerba.wOrVerba) &&
           ReferenciasEmHoras();
}

bool TIntCalc::ConvRefHorasAntes(const TVerbaCalc &prVerba) const {
    return !prVerba.FAltHoraDecimal && ConvRefHorasDepois(prVerba);
}

void TIntCalc::ConverteRefEmHoras() {
    if (FVerbasCalc)
        for (int i = 0; i < FVerbasCalc->Count(); ++i)
            if (TVerbaCalc *v = FVerbasCalc->GetItem(i); ConvRefHorasAntes(*v))
                v->wRef = HorasToValor(v->wRef);
}

void TIntCalc::ConverteRefEmValor() {
    if (FVerbasCalc)
        for (int i = 0; i < FVerbasCalc->Count(); ++i)
            if (TVerbaCalc *v = FVerbasCalc->GetItem(i); ConvRefHorasAntes(*v))
                v->wRef = ValorToHoras(v->wRef);
}

Currency TIntCalc::CalcProporcTomador(Currency prValor) const {
    if (FTotalProporc.IsZero())
        return Currency();
    return Arredonda(prValor * FValorProporc / FTotalProporc, 4);
}

} // namespace folha
