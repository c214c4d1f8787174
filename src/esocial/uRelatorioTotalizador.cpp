// The run of a reconciliation: the payroll summary builder for the payroll's GPS, the payroll side, the
// S-5011 and, for a monthly run with IRRF, the S-5002/S-5012 with the per-CPF comparison.
#include "esocial/uRelatorioTotalizador.h"
#include "foundation/uFichaIRRFMGR.h"

#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "reports/uClientDataSet.h"
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

namespace folha {

// Prepares an idle run; the data owner, the summary builder and the per-CPF comparer are created
// only in pIniciarProcesso. Clear() runs while both establishment pointers are still null, so it
// must not rely on them here. The model starts at 0; to use another, call SetModeloTotalizador
// before the run.
TRelatorio::TRelatorio(TComponent *prOwner, int prCodEmp, int prReferencia, TInconsistencias_JOV *prInconsistencias,
                       bool prFechamentoMensal)
    : FOwner(prOwner), FInconsistencias(prInconsistencias), FCodEmp(prCodEmp), FReferencia(prReferencia),
      FFechamentoMensal(prFechamentoMensal) {
    Clear();
    FEstabelecimentoPadrao = std::make_unique<TEstabelecimentoTolvo>();
    FTotalEstabelecimentoESocial = std::make_unique<TEstabelecimento>();
    FModeloTotalizador = 0;
    FCacheGPSAntiga = -1;
}

TRelatorio::~TRelatorio() = default;

// Must come before each pProcesso, which uses the objects created here and discards the comparer
// at its end. The eSocial total is reset so that amounts of an earlier run do not carry over.
void TRelatorio::pIniciarProcesso() {
    FBarraDeProgresso = &StatusProcesso();
    FBarraDeProgresso->Inicia("Planilha de totalizadores do S-5011/S-5012, Aguarde...", 100);
    // Owns the run's data sets and queries, which the class keeps as plain pointers. Replacing it
    // at the start of a new run retires the previous run's components.
    FDonoDados = std::make_unique<TComponent>(FOwner);
    FDAORelatorioMgr = TRelEspelhoResumoFolhaMgr::CreateMgr(FDonoDados.get(), false);
    FDAOGPSFunRural = new TSQLMGR(FDonoDados.get());
    FDIFIRRF_Individual = std::make_unique<TControlaDif5012_Individual>();
    *FTotalEstabelecimentoESocial = TEstabelecimento();
}

// Needs the builder already configured by pSetaCampos, because its SQL depends on the company and
// month. Models 0 and 1 load the GPS data, models 0 and 2 the IRRF consultation.
void TRelatorio::pMontaDataSetMemoria(int prTipoCalculo) {
    TComponent *dono = FDonoDados.get();
    FClientEstabelecimento = new TClientDataSet(dono);
    TRelEspelhoResumoFolhaMgr &b = *FDAORelatorioMgr;
    // AntesExecutarGPS: the GPS rows come from the database's GPS procedure of the summary, for the
    // builder's company and month (the payroll's own GPS, in place of an outside GPS calculation).
    auto AntesExecutarGPS = [&](TClientDataSet *prGPS) { prGPS->CommandText(b.getSQLGPS()); };
    if (FModeloTotalizador < 2) {
        b.CarregaVariosDaos();
        auto *gps = new TClientDataSet(dono);
        AntesExecutarGPS(gps);
        FDAOGPSFunRural->CommandText(b.getSQLGPSFunRural(!FFechamentoMensal));
        b.pDadosGPS(gps);
    }
    // Goes through the addresses of the members so that the assignment changes the members
    // themselves. The data sets are created for every model, so with model 2 they exist but stay
    // unfilled.
    for (TClientDataSet **c : {&wClientResumoImposto, &wClientGPSTomador, &wClientGPSAgrupada, &wClientGPS150,
                               &wClientPBM, &wClientPBMTomador, &wClientPBM150, &wClientDadosGPSContab, &wClientGPSCC})
        *c = new TClientDataSet(dono);
    if (FModeloTotalizador < 2) {
        b.pDadosResumoImposto(wClientResumoImposto, FDAOGPSFunRural);
        b.CarregaGPS(wClientGPSTomador, wClientGPSAgrupada, wClientGPS150, wClientPBM, wClientPBMTomador, wClientPBM150,
                     wClientDadosGPSContab, wClientGPSCC, FClientEstabelecimento);
    }
    // The IRRF consultation of the payroll, opened by the payroll side.
    if (FModeloTotalizador == 0 || FModeloTotalizador == 2)
        FEstabelecimento5012MGR = TFichaIRRFMGR::CreateMgr(dono, false);
    // Comes last because the payroll side is built from what the steps above prepared.
    pMontaEstabelecimentosTolvo(prTipoCalculo);
}

// Runs the payroll side first, then the eSocial events, then the per-CPF comparison. Model 2 skips
// the summary and the S-5011 part.
void TRelatorio::pProcesso() {
    const int tipoCalculo = FFechamentoMensal ? 1 : 4;
    if (FModeloTotalizador != 2) {
        FBarraDeProgresso->Avanca(0, "Buscando informações do Espelho e resumo da folha...");
        TRelEspelhoResumoFolhaMgr &b = *FDAORelatorioMgr;
        b.FPuxaFiliais = true;
        // The 13th salary's payroll is stored under the year's December, as the summary reads it.
        const int refFolha = FFechamentoMensal ? FReferencia : FReferencia / 100 * 100 + 12;
        // For the annual closing, 202313 / 100 * 100 + 12 gives 202312 by integer division; a
        // monthly 202405 passes unchanged.
        const std::string ref = std::to_string(refFolha), emp = std::to_string(FCodEmp);
        b.pSetaCampos(FOwner, 1, TTipoComboOrdenacao::coCodigo, "'colcon.BDCODEMP = " + emp + "'", emp, " null ", "",
                      "", FFechamentoMensal ? TTipoComboCalc::ccFolhaNormal : TTipoComboCalc::cc13Salario, ref,
                      FDataAux, ref, "null", "", 0, "null", "", "", "");
        // Assigned before VerificaCalculosAnteriores, so the builder already holds the list during
        // that check.
        b.Finconsistencia = FInconsistencias;
        b.VerificaCalculosAnteriores();
    }
    pMontaDataSetMemoria(tipoCalculo);
    FBarraDeProgresso->Avanca(33, "Buscando informações do arquivo S-5011...");
    if (FModeloTotalizador != 2)
        pMontaEstabelecimentoESocial();
    // The annual closing never reaches this block, whatever the model. execute() comes after both
    // the payroll side and the S-5012 reading, since it compares the amounts of the two.
    if ((FModeloTotalizador == 0 || FModeloTotalizador == 2) && FFechamentoMensal) {
        FBarraDeProgresso->Avanca(50, "Buscando informações do arquivo S-5011/S-5012...");
        pMontaEstabelecimentoESocial_5012(BuscaCodFiliasPara5012(FCodEmp));
        FDIFIRRF_Individual->execute(FInconsistencias);
    }
    // The comparison is kept for the host before the comparer goes.
    FCPFs.clear();
    // Copies the objects, not the pointers, because the comparer owns them and they go with the
    // reset below. After it the pointer is null, so pProcesso cannot run again without
    // pIniciarProcesso.
    for (const auto &d : FDIFIRRF_Individual->Lista())
        FCPFs.push_back(*d);
    FDIFIRRF_Individual.reset();
    FBarraDeProgresso->Avanca(66, "Buscando informações do arquivo S-5011/S-5012...");
}

std::string TRelatorio::RealizaExportacao(const std::string &prCaminho) {
    pIniciarProcesso();
    pProcesso();
    // One establishment on either side is enough, so a payroll without any events is still
    // exported.
    if (PodeEmitir())
        return pFimProcessoExp(prCaminho);
    StatusProcesso().Termina();
    DlgInfOk("Não existem informações para gerar o arquivo!");
    return "";
}

std::string TRelatorio::pFimProcessoExp(const std::string &prCaminho) {
    FBarraDeProgresso->Avanca(90, "Gerando a planilha...");
    const std::string arquivo = pMontaRelatorio(prCaminho);
    DlgInfOk("Exportação realizada com sucesso!");
    return arquivo;
}

// Does the same work as an export but writes nothing: the results stay in the members for
// MostraConsulta to display, and they may be empty.
void TRelatorio::CarregaConsulta() {
    pIniciarProcesso();
    pProcesso();
}

// Both conditions must hold: class "22" with CAEPF type 3 gives true, "21" with type 1 gives
// false. The class is compared as text, so "021" would not match, and the initial "0" gives false.
bool TRelatorio::GetUtilizaComercializacaoRuralTolvo() const {
    const std::string c = FClassTribTolvo;
    return (c == "21" || c == "22") && (FTipoCaepf == 2 || FTipoCaepf == 3);
}

} // namespace folha
