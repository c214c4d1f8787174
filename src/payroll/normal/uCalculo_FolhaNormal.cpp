#include "payroll/normal/uCalculo_FolhaNormal.h"

#include "engine/uMedias.h"
#include "engine/uVerbaFNDBMGR.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/normal/uHistFNDBMGR.h"
#include "payroll/normal/uQRHF_EMP_TMEDIASPAGASDBMGR.h"

namespace folha {

TCalculo_FolhaNormal::TCalculo_FolhaNormal(TComponent *AOwner) : TCalculo(AOwner) {}

TCalculo_FolhaNormal::~TCalculo_FolhaNormal() = default;

bool TCalculo_FolhaNormal::Inicializa() {
    TCalculo::Inicializa();
    FCodPlanoCCOnline = 0;
    FClassificacaoCC.clear();
    FDataPgto = FDataPrevCalculo = TDateTime();
    FValorParcelaMaximo = FValorParcela = Currency();
    FDescCalculoParc.clear();
    return true;
}

void TCalculo_FolhaNormal::AfterCreate(TComponent *prOwner) {
    TCalculo::AfterCreate(prOwner);
    FDAOHistFN.reset(THistFNMGR::CreateMgr_Gravacao(nullptr));
    FDAOHistFT.reset(THistFTMGR::CreateMgr_Gravacao(nullptr));
    FDAOFolhaNormal.reset(TFolhaNormalMGR::CreateMgr(nullptr, false));
    FDAOFolhaNormalGravacao.reset(TFolhaNormalMGR::CreateMgrGravacao(nullptr));
}

void TCalculo_FolhaNormal::Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                                       const std::string &prCondColaborador, TTabelasCalculo *prTabelas,
                                       const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) {
    TCalculo::Select_Calc(prOwner, prRef, prCondEmpresa, prCondColaborador, prTabelas, prFiltro, prDataIni,
                          prDataFim);
}

void TCalculo_FolhaNormal::CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp,
                                              const std::string &prCodCol, int prRefCalc, TDateTime prDatIni,
                                              TDateTime prDatFim, const TParCalculo &prFiltroCalc) {
    TCalculo::CreateDaoFactories(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, prFiltroCalc);
    FTemTomadores = FTemColaboradores = false;
    PrepareGravacao();
}

void TCalculo_FolhaNormal::FreeCalc() {
    TCalculo::FreeCalc();
    FVerbasAux.reset();
    FDAOVerbasPrep.reset();
    FDAOPlanLanc.reset();
    FDAOBasesFNFC_MesAnt.reset();
    FDAOVerbasFNFC_MesAnt.reset();
}

void TCalculo_FolhaNormal::SetInconsistencia(TInconsistencias_JOV *Value) { TCalculo::SetInconsistencia(Value); }

void TCalculo_FolhaNormal::pGravaCalculo(bool prValue) { TCalculo::pGravaCalculo(prValue); }

TTiposCalculoRH TCalculo_FolhaNormal::GetTiposCalculos_Espelhos() {
    return TTiposCalculoRH{TTipoCalculoRH::tcalcFolhaNormal, TTipoCalculoRH::tcalcRescisao};
}

void TCalculo_FolhaNormal::BeforeCalcula(bool &prContinuaCalculo) { TCalculo::BeforeCalcula(prContinuaCalculo); }

void TCalculo_FolhaNormal::AfterPostCalculo(bool prContinuaCalculo) { TCalculo::AfterPostCalculo(prContinuaCalculo); }

bool TCalculo_FolhaNormal::TemVerbasCongeladas() { return false; }

bool TCalculo_FolhaNormal::DemitidoNoMes() {
    FDataAux_ = GetDataRescisao();
    if (FDataAux_.IsNull())
        return false;
    return FDataAux_.Year() * 100 + FDataAux_.Month() == FReferencia;
}

} // namespace folha
