#pragma once
// The reconciliation of one company's payroll with the eSocial totalizer events of a month (or of the
// annual 13th-salary closing): the payroll side per establishment from the GPS of the payroll summary
// and from the IRRF records, the eSocial side from the processed S-5011, S-5002 and S-5012 events, and
// the two outputs that compare them: the totalizer CSV and the consultation tree.
#include "esocial/uTotalizadorESocial.h"
#include "platform/Currency.h"
#include "platform/TComponent.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha {

class TInconsistencias_JOV;
class TClientDataSet;
class TRelEspelhoResumoFolhaMgr;
class TSQLMGR;
class TFichaIRRFMGR;
namespace checktree {
class TCheckTreeView;
}
class TDAOFactory;
class IStatusProcesso;

//! The payroll's and eSocial's IRRF of one CPF.
class TDadosCPF_5012 {
public:
    std::string wCPF;
    Currency wValorIR_Tolvo, wValorIR_eSocial, wValorBase_Tolvo, wValorBase_eSocial;
    bool wExisteCalculo = false, wExisteeVento = false;
    //! "company.code_0" for an employee, "company.code_1" for a contributor.
    std::vector<std::string> wListaColaboradores;
    void AddCadastro(int prCodEmp, int prCodigo, bool prTerceiro);
};

//! The per-CPF comparison of the payroll's IRRF with the S-5002.
class TControlaDif5012_Individual {
public:
    void AddValorTolvo(int prCodEmp, int prCodigo, bool prTerceiro, const std::string &prCPF, Currency prBase,
                       Currency prValor);
    void AddValoreSocial(int prCodEmp, int prCodigo, bool prTerceiro, const std::string &prCPF, Currency prBase,
                         Currency prValor);
    //! The CPF's object, created on first use.
    TDadosCPF_5012 &GetOBJCPF(const std::string &prCPF);
    //! One attention entry per CPF whose amounts differ.
    void execute(TInconsistencias_JOV *prInconsistencias) const;
    //! The CPFs in order of first appearance.
    const std::vector<std::unique_ptr<TDadosCPF_5012>> &Lista() const { return FListaCadastros; }

private:
    std::vector<std::unique_ptr<TDadosCPF_5012>> FListaCadastros;
    std::map<std::string, TDadosCPF_5012 *> FPorCPF;
};

//! One grouping record of the S-5002 loader.
struct TRecordIRRF {
    std::string CPF;
    int32_t CodMatriz = 0;
    std::string CNPJ;
    int32_t CodEmp = 0, Ref = 0, CodCol = 0, CodTer = 0;
    std::string Categoria, DataPgto, IdeDMDev;
    int32_t Tipo = 0, TipoCategESocial = 0;
    Currency BaseESocial, ValorESocial, BaseESocialTot, ValorESocialTot;
};
using TArrayOfIRRF = std::vector<TRecordIRRF>;

//! One report run of the reconciliation.
class TRelatorio {
public:
    TRelatorio(TComponent *prOwner, int prCodEmp, int prReferencia, TInconsistencias_JOV *prInconsistencias,
               bool prFechamentoMensal);
    ~TRelatorio();
    TRelatorio(const TRelatorio &) = delete;
    TRelatorio &operator=(const TRelatorio &) = delete;

    int ModeloTotalizador() const { return FModeloTotalizador; }
    void SetModeloTotalizador(int prModelo) { FModeloTotalizador = prModelo; }

    //! The export run: both sides, then the CSV in prCaminho when there is something to write. Returns the
    //! file written, or "" with "Não existem informações para gerar o arquivo!" told.
    std::string RealizaExportacao(const std::string &prCaminho);
    bool PodeEmitir() const { return !FEstabelecimentosESocial.empty() || !FEstabelecimentosTolvo.empty(); }
    void pIniciarProcesso();
    void pProcesso();
    std::string pFimProcessoExp(const std::string &prCaminho);
    static std::string EhOptante(bool prBoolean) { return prBoolean ? "Optante" : "Não optante"; }

    // The sides (Parts of the reading).
    void pMontaEstabelecimentoESocial();
    void pMontaEstabelecimentoESocial_5012(const std::string &prCodEmpEFilias);
    void pMontaEstabelecimentosTolvo(int prTipoCalculo);
    //! The branches of the company for the IRRF events: "a, b)" or "".
    static std::string BuscaCodFiliasPara5012(int prCodEmp);
    static std::string fFormatNumber(const std::string &prNumber);

    // The per-establishment variables of both outputs.
    void pSetaVariaveisEstabTolvo(const TEstabelecimentoTolvo &prEstabTolvo,
                                  const TEstabelecimentoTolvo &prEstabTolvoDesc);
    void pSetaVariaveisEstabEsocial(const TEstabelecimento &prEstabEsocial);
    void Clear();
    void PLimpaVariaveisEstab();
    bool getUtilizaGPSAntiga();

    // The CSV.
    std::string pMontaRelatorio(const std::string &prCaminho);
    static std::string fFormataReferencia(int prReferencia);
    static std::string fFormataCodigoReceita(int prCodigoReceita);
    //! The file name of the CSV for the run.
    std::string NomeArquivo() const;
    //! The lines of the last CSV (UTF-8, without line ends).
    const std::vector<std::string> &Linhas() const { return FRelatorio; }

    // The consultation.
    void CarregaConsulta();
    void MostraConsulta(checktree::TCheckTreeView &prTreeView, TDAOFactory &prDataSet);
    //! An empty data set of the consultation's lines, as MostraConsulta fills it (owned by prOwner).
    static TClientDataSet *CriaConjuntoConsulta(TComponent *prOwner);
    static TSetTipoLinha GetTemDiferenca(Currency prVal1, Currency prVal2) {
        return prVal1 != prVal2 ? Estilo(TTipoLinha::tlDifference) : 0;
    }
    bool GetUtilizaComercializacaoRuralTolvo() const;
    bool GetUtilizaDeducoesPrev() const { return FModeloTotalizador == 0 && FReferencia >= 202309; }

    // What the outputs and the host read.
    const std::map<std::string, std::unique_ptr<TEstabelecimentoTolvo>> &EstabelecimentosTolvo() const {
        return FEstabelecimentosTolvo;
    }
    const std::map<std::string, std::unique_ptr<TEstabelecimento>> &EstabelecimentosESocial() const {
        return FEstabelecimentosESocial;
    }
    const std::set<std::string> &OrdemEstab() const { return FOrdemEstab; }
    const TEstabelecimento &TotalEstabelecimentoESocial() const { return *FTotalEstabelecimentoESocial; }
    //! The per-CPF comparison of the last run (kept after the run for the host).
    const std::vector<TDadosCPF_5012> &CPFs() const { return FCPFs; }
    bool FechamentoMensal() const { return FFechamentoMensal; }
    int Referencia() const { return FReferencia; }
    int CodEmp() const { return FCodEmp; }

    // The run's state, open to the host and the outputs.
    TComponent *FOwner;
    TInconsistencias_JOV *FInconsistencias;
    TRelEspelhoResumoFolhaMgr *FDAORelatorioMgr = nullptr;
    TSQLMGR *FDAOGPSFunRural = nullptr;
    //! The payroll's IRRF consultation of the S-5012 comparison (one row per employee and payment).
    TFichaIRRFMGR *FEstabelecimento5012MGR = nullptr;
    //! The run's status frame (the process's).
    IStatusProcesso *FBarraDeProgresso = nullptr;
    //! The GPS data sets of the summary builder: tax summary, per taker, grouped, code 150, PBM (plain, per
    //! taker, code 150), accounting and per cost centre.
    TClientDataSet *wClientResumoImposto = nullptr, *wClientGPSTomador = nullptr, *wClientGPSAgrupada = nullptr,
                   *wClientGPS150 = nullptr, *wClientPBM = nullptr, *wClientPBMTomador = nullptr,
                   *wClientPBM150 = nullptr, *wClientDadosGPSContab = nullptr, *wClientGPSCC = nullptr;
    TClientDataSet *FClientEstabelecimento = nullptr;
    std::unique_ptr<TEstabelecimentoTolvo> FEstabelecimentoPadrao;
    std::unique_ptr<TEstabelecimento> FTotalEstabelecimentoESocial;
    std::map<std::string, std::unique_ptr<TEstabelecimentoTolvo>> FEstabelecimentosTolvo;
    std::map<std::string, std::unique_ptr<TEstabelecimento>> FEstabelecimentosESocial;
    std::map<std::string, std::unique_ptr<TEstabelecimentoTolvo>> FDescEstabelecimento;
    std::vector<std::string> FRelatorio;
    int FCodEmp, FReferencia;
    int FCodTribRur = 0, FTipoCaepf = 0, FLinha = 0;
    bool FFechamentoMensal;
    std::string FDataAux, FClassTribTolvo = "0", FDescTribRur, FCodEstab = "0", FCooperativa, FClassTribESocial = "0",
                          FNrInscricao, FNome;
    std::set<std::string> FOrdemEstab;
    bool FConstrutora = false;
    int FCacheGPSAntiga = -1;
    bool FPodeApagar = false, FApresentaInfoSemEvtS5012 = false;
    std::unique_ptr<TControlaDif5012_Individual> FDIFIRRF_Individual;
    int FModeloTotalizador = 0;
    bool F5011Vazio = false;
    //! The name of the form that owns the run ("frProcessoExportacaoTotalS5011CSV" forces model 1).
    std::string FNomeFormDono;

    // Company totals of the payroll side.
    Currency FTotalGeralTolvo, FTotalSeguradosTolvo, FTotalPatronalTolvo, FTotalOutrasEntidadesEFundosTolvo,
        FTotalComercializacaoRuralTolvo, FTotalTerceirosOutrosTolvo, FTotalSalarioFamiliaTolvo, FTotalMaternidadeTolvo;
    Currency FValorTotalIRRFTolvoColab, FValorTotalIRRFTolvoContrib, FValorTotalIRRFTolvoAutonomo,
        FValorTotalIRRFTolvoExterior, FBaseTotalIRRFTolvoColab, FBaseTotalIRRFTolvoContrib, FBaseTotalIRRFTolvoAutonomo,
        FBaseTotalIRRFTolvoExterior, FTotalTolvoIRRF, FTotalESocialIRRF;
    // Company totals of the eSocial side.
    Currency FTotalGeralESocial, FTotalSeguradosESocial, FTotalPatronalESocial, FTotalOutrasEntidadesEFundosESocial,
        FTotalComercializacaoESocial, FTotalTerceirosOutrosESocial, FTotalSalarioFamiliaESocial,
        FTotalMaternidadeESocial, FTotalBaseSuspensaoESocial, FBasePisESocial, FBasePisESocialTotal;
    Currency FBaseColabESocialIRRF, FBaseContribESocialIRRF, FBaseAutonomoESocialIRRF, FBaseExteriorESocialIRRF,
        FValorColabESocialIRRF, FValorContribESocialIRRF, FValorAutonomoESocialIRRF, FValorExteriorESocialIRRF,
        FTotalValorESocialIRRF;

    // Per-establishment variables (pSetaVariaveisEstabTolvo / pSetaVariaveisEstabEsocial).
    Currency FValorTotalSeguradosTolvo, FValorColaboradoresSeguradosTolvo, FValorEmpregadoresSeguradosTolvo,
        FValorAutonomosSeguradosTolvo, FValorColabIRRFTolvo, FValorContriIRRFTolvo, FValorAutonomoIRRFTolvo,
        FBaseColabIRRFTolvo, FBaseContribIRRFTolvo, FBaseAutonomoIRRFTolvo, FValorTotalIRRF, FValorTotalBasesIRRF,
        FTotalGrupoTolvoIRRF, FBaseTotalPatronalTolvo, FBasePatronalContrIndividualTolvo, FBasePatronalColaboradorTolvo,
        FBasePatronalRATTolvo, FBasePatronalRATAposentTolvo, FBaseFunruralPFTolvo, FBaseFunruralPJTolvo,
        FBaseTerceirosTolvo, FBaseTotalOutrasEntidadesTolvo, FValorTotalPatronalTolvo, FValorPatronalContrIndidualTolvo,
        FValorPatronalColaboradorTolvo, FValorPatronalRATTolvo, FValorPatronalRATAposentTolvo, FValorFunruralRatPFTolvo,
        FValorFunruralRatPJTolvo, FValorFunruralPatronalPFTolvo, FValorFunruralPatronalPJTolvo, FValorSalEducacaoTolvo,
        FValorIncraTolvo, FValorSenaiTolvo, FValorSesiTolvo, FValorSenacTolvo, FValorSescTolvo, FValorSebraeTolvo,
        FValorDpcTolvo, FValorFundoAeroviarioTolvo, FValorSenarTolvo, FValorSestTolvo, FValorSenatTolvo,
        FValorSescoopTolvo, FValorFPASTolvo, FValorFunruralPFSenarTolvo, FValorFunruralPJSenarTolvo,
        FValorTotalOutrasEntidadesTolvo, FValorTotalAPagarTolvo, FValorTotalDeducaoTolvo, FValorMaternidadeTolvo,
        FValorSalFamiliaTolvo, FValorTotalTerceirosOutrosTolvo, FValorTotalOutrosCreditosTolvo,
        FValorTotalRecolherTolvo, FValorReembolsoTolvo, FPercSalEducacaoTolvo, FPercIncraTolvo, FPercSenaiTolvo,
        FPercSesiTolvo, FPercSenacTolvo, FPercSescTolvo, FPercSebraeTolvo, FPercDpcTolvo, FPercFundoAeroviarioTolvo,
        FPercSenarTolvo, FPercSestTolvo, FPercSenatTolvo, FPercSescoopTolvo, FValorTotalRecolherESocial,
        FValorReembolsoESocial;

private:
    void pMontaDataSetMemoria(int prTipoCalculo);
    void pFimProcessoCons(checktree::TCheckTreeView &prTreeView, TDAOFactory &prDataSet);
    std::vector<TDadosCPF_5012> FCPFs;
    std::unique_ptr<TComponent> FDonoDados;
};

//! "Não" (0), "De trabalho" (1), "De produção" (2), "Outras" (3), else "Não informado"; a stored boolean
//! text reads as 0 ("FALSE") or 1 ("TRUE").
std::string TextoCooperativa(const std::string &prValor);
//! Money as "#,#0.00" with the Brazilian separators.
std::string FormataValor(Currency prValor);

} // namespace folha
