// The run of a reconciliation: the payroll summary builder for the payroll's GPS, the payroll side, the
// S-5011 and, for a monthly run with IRRF, the S-5002/S-5012 with the per-CPF comparison.
#include "esocial/uRelatorioTotalizador.h"

#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "reports/uClientDataSet.h"
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

namespace folha {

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

void TRelatorio::pIniciarProcesso() {
    StatusProcesso().Inicia("Planilha de totalizadores do S-5011/S-5012, Aguarde...", 100);
    FDonoDados = std::make_unique<TComponent>(FOwner);
    FDAORelatorioMgr = TRelEspelhoResumoFolhaMgr::CreateMgr(FDonoDados.get(), false);
    FDAOGPSFunRural = new TSQLMGR(FDonoDados.get());
    FDIFIRRF_Individual = std::make_unique<TControlaDif5012_Individual>();
    *FTotalEstabelecimentoESocial = TEstabelecimento();
}

void TRelatorio::pMontaDataSetMemoria(int prTipoCalculo) {
    TComponent *dono = FDonoDados.get();
    FClientEstabelecimento = new TClientDataSet(dono);
    if (FModeloTotalizador < 2) {
        TRelEspelhoResumoFolhaMgr &b = *FDAORelatorioMgr;
        b.CarregaVariosDaos();
        // The GPS rows come from the database's GPS procedure of the summary (the payroll's own GPS).
        auto *gps = new TClientDataSet(dono);
        gps->CommandText(b.getSQLGPS());
        FDAOGPSFunRural->CommandText(b.getSQLGPSFunRural(!FFechamentoMensal));
        b.pDadosGPS(gps);
        auto *resumo = new TClientDataSet(dono);
        b.pDadosResumoImposto(resumo, FDAOGPSFunRural);
        TClientDataSet *s[8];
        for (auto *&c : s)
            c = new TClientDataSet(dono);
        b.CarregaGPS(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], FClientEstabelecimento);
    }
    pMontaEstabelecimentosTolvo(prTipoCalculo);
}

void TRelatorio::pProcesso() {
    const int tipoCalculo = FFechamentoMensal ? 1 : 4;
    if (FModeloTotalizador != 2) {
        StatusProcesso().Avanca(0, "Buscando informações do Espelho e resumo da folha...");
        TRelEspelhoResumoFolhaMgr &b = *FDAORelatorioMgr;
        b.FPuxaFiliais = true;
        const std::string ref = std::to_string(FReferencia), emp = std::to_string(FCodEmp);
        b.pSetaCampos(FOwner, 1, TTipoComboOrdenacao::coCodigo, "'colcon.BDCODEMP = " + emp + "'", emp, " null ", "",
                      "", FFechamentoMensal ? TTipoComboCalc::ccFolhaNormal : TTipoComboCalc::cc13Salario, ref,
                      FDataAux, ref, "null", "", 0, "null", "", "", "");
        b.Finconsistencia = FInconsistencias;
        b.VerificaCalculosAnteriores();
    }
    pMontaDataSetMemoria(tipoCalculo);
    StatusProcesso().Avanca(33, "Buscando informações do arquivo S-5011...");
    if (FModeloTotalizador != 2)
        pMontaEstabelecimentoESocial();
    if ((FModeloTotalizador == 0 || FModeloTotalizador == 2) && FFechamentoMensal) {
        StatusProcesso().Avanca(50, "Buscando informações do arquivo S-5011/S-5012...");
        pMontaEstabelecimentoESocial_5012(BuscaCodFiliasPara5012(FCodEmp));
        FDIFIRRF_Individual->execute(FInconsistencias);
    }
    // The comparison is kept for the host before the comparer goes.
    FCPFs.clear();
    for (const auto &d : FDIFIRRF_Individual->Lista())
        FCPFs.push_back(*d);
    FDIFIRRF_Individual.reset();
    StatusProcesso().Avanca(66, "Buscando informações do arquivo S-5011/S-5012...");
}

std::string TRelatorio::RealizaExportacao(const std::string &prCaminho) {
    pIniciarProcesso();
    pProcesso();
    if (PodeEmitir())
        return pFimProcessoExp(prCaminho);
    StatusProcesso().Termina();
    DlgInfOk("Não existem informações para gerar o arquivo!");
    return "";
}

std::string TRelatorio::pFimProcessoExp(const std::string &prCaminho) {
    StatusProcesso().Avanca(90, "Gerando a planilha...");
    const std::string arquivo = pMontaRelatorio(prCaminho);
    DlgInfOk("Exportação realizada com sucesso!");
    return arquivo;
}

void TRelatorio::CarregaConsulta() {
    pIniciarProcesso();
    pProcesso();
}

bool TRelatorio::GetUtilizaComercializacaoRuralTolvo() const {
    const std::string c = FClassTribTolvo;
    return (c == "21" || c == "22") && (FTipoCaepf == 2 || FTipoCaepf == 3);
}

} // namespace folha
