#pragma once
// The time-clock import: a file of time-clock results (native time-card lines, or lines in a registered
// layout, converted first) for one competence, each line validated and routed by its columns to the
// salary-advance sheet, the one-off payroll sheet, the absences, the health-plan co-participation or the
// normal launch sheet (the intermittent-contract sheet for intermittent workers). The rows stay in the
// review's write sets until the host confirms; then they are written in one transaction.
#include "interchange/imports/uArquivo.h"
#include "platform/jovcomp/uImportacao_Padrao_MGR.h"
#include "platform/jovcomp/uTabela.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace folha {

class TPlanLancMGR;
class TQRHF_EMP_TPLANLANC_FAMGR;
class TQRHF_EMP_TPLANLANC_ADSALMGR;
class TFaltasItensMGR;

#define TFALTAS_COLUNAS(C)                                                                                             \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFAL, "BDREFFAL")                                                                                         \
    C(INT, EDITCHAVE, "BDEDITCHAVE")

//! An absence header (QRH_EMP_TFALTAS): one per employee and month of absences.
class TFaltas : public TDAOFactory {
    FOLHA_TABELA(TFaltas, TFALTAS_COLUNAS)
};

//! The absence headers as the time-clock import writes them.
class TFaltasMGR_Conv : public tabela::TMgr<TFaltasMGR_Conv, TFaltas> {
    FOLHA_MGR(TFaltasMGR_Conv, "QRH_EMP_TFALTAS", "tbFaltas", tabela::RH)
};

class TImportacaoCartaoPontoConvenioDBMgr : public TImportacao_Empresa_Padrao_JOV_MGR {
public:
    explicit TImportacaoCartaoPontoConvenioDBMgr(TComponent *prOwner = nullptr);
    ~TImportacaoCartaoPontoConvenioDBMgr() override;
    static TImportacaoCartaoPontoConvenioDBMgr *CreateMgr(TComponent *prOwner);

    void Inicializa() override;
    void Execute() override;
    void CriaDAONodos() override;
    void SetAggregates() override;
    void ChamaProcessoTreeView() override;

    // --- host settings -------------------------------------------------------------------------------
    //! The competence, MM/YYYY.
    void SetCompetencia(const std::string &prCompetencia) { FCompetencia = prCompetencia; }
    //! The pay-item mapping plan (0: the file's codes are the payroll's).
    void SetConfVerbas(int prPlano) { FConfVerbas = prPlano; }
    //! The import layout (0: the file is native).
    void SetFormatoImp(int prLeiaute) { FFormatoImp = prLeiaute; }
    bool FSubstituir = false; //!< SubstituirDadosExistentes: imported rows replace stored rows of the same key
    TInconsistencias_JOV FInconsistencias_JOV2; //!< the second list handed to the review form
    TInconsistencias_JOV &FInconsistenciasJOV2() { return FInconsistencias_JOV2; }

    // --- line operations -----------------------------------------------------------------------------
    //! Characters prIni to prFim of the line, 1-based and inclusive.
    static std::string GetCampoTXT(const std::string &prLinha, int prIni, int prFim);
    bool EstaConsistente(const std::string &prLinha, int prLinhaN);
    void SetDados(const std::string &prLinha, int prLinhaN);
    //! The payroll employee code of the line (by the time-clock code when the layout says so); 0 when none.
    int GetCodColImp(const std::string &prLinha);
    void SetSqlAuxiliares();

    // --- the five targets ----------------------------------------------------------------------------
    void SetPlanilhas(const std::string &prLinha, int prLinhaN);
    void SetPlanilhasAdSal(const std::string &prLinha, int prLinhaN);
    void SetPlanilhasFA(const std::string &prLinha, int prLinhaN);
    void SetFaltas(const std::string &prLinha, int prLinhaN);
    //! True when the line is a health-plan line (and so does not go to the normal sheet).
    bool SetConvenios(const std::string &prLinha, int prLinhaN);

    // --- what the run leaves --------------------------------------------------------------------------
    std::unique_ptr<TPlanLancMGR> FDAOPlanLanc;
    std::unique_ptr<TDAOFactory> FDAOPlanInterm;
    std::unique_ptr<TQRHF_EMP_TPLANLANC_FAMGR> FDAOPlanLancFA;
    std::unique_ptr<TQRHF_EMP_TPLANLANC_ADSALMGR> FDAOPlanLancAdSal;
    std::unique_ptr<TFaltasMGR_Conv> FDAOFaltas;
    std::unique_ptr<TFaltasItensMGR> FDAOFaltasItens;
    std::unique_ptr<TDAOFactory> FDAOCoParCol, FDAOCoParDep;
    int FLinhas = 0;                             //!< lines read (after the conversion)
    std::vector<int> FLinhaDasEntradas;          //!< the line of each entry of the inconsistency list
    std::vector<std::string> FLinhasConvertidas; //!< the native lines of a converted file
    std::vector<std::string> FListaEmpresas;
    std::set<std::string> FLEmpNaoExisteBase, FLColNaoExisteBase;
    int FTipoCodCol = 0;
    std::unique_ptr<TArquivo> FArqConversao; //!< the conversion object, during the conversion only

private:
    struct TVerba {
        int TipoRef = 0, TipoCod = 0;
        std::string Classificacao, Descricao;
    };
    struct TParamEmpresa {
        int FechaMes = 0;
        bool RefHoras = false;
    };
    struct TContrato {
        int CodEmp = 0, CodCol = 0, CodColPonto = 0;
        TDateTime Admissao;
        bool Intermitente = false;
    };
    struct TLinhaPonto; //!< the values of one native line
    //! A health-plan link valid in the competence.
    struct TVinculo {
        int CodEmp = 0, CodCol = 0, CodDpn = 0, Plano = 0, Operadora = 0, Convenio = 0, TipoConv = 0;
    };
    //! The links of holders (prDependentes false) or dependants of the companies valid in the competence.
    std::vector<TVinculo> SelectImportacaoConvPonto(bool prDependentes) const;

    void Erro(const std::string &prTexto);
    void Informativo(const std::string &prTexto);
    bool fExisteEmpresa(int prEmpresa) const { return FEmpresas.count(prEmpresa) > 0; }
    bool fExisteColaborador(int prEmpresa, int prColaborador) const {
        return FDAOColaboradores.count({prEmpresa, prColaborador}) > 0;
    }
    bool Prologo(const TLinhaPonto &l, bool prFechamento, bool prPeriodoLancamento);
    bool PrologoPlanilha(TLinhaPonto &l);
    int Mapeia(int prCodigo, int *prTipoConv = nullptr) const;
    const TVerba *Verba(int prCodigo) const;
    TLinhaPonto Le(const std::string &prLinha) const;
    void CriaAlvo(TDAOFactory *prDAO, const std::string &prCaption, bool prSubstituir,
                  const std::vector<std::string> &prChave, bool prNodo = true);
    int ProximaSequencia(int prEmp, int prCol);

    std::string FCompetencia;
    int FConfVerbas = 0, FFormatoImp = 0;
    int FRef = 0; //!< the competence as YYYYMM
    int FLinhaAtual = 0;
    std::unordered_map<int, std::pair<int, int>> FDAOItensConfVerbas; //!< file code -> pay item, agreement type
    std::unordered_map<int, TVerba> FDAOVerbas;
    std::map<std::pair<int, int>, TContrato> FDAOColaboradores;
    std::unordered_map<int, int> FPorCodigo; //!< the code searched (payroll or time clock) -> payroll code
    std::set<int> FEmpresas;
    std::map<int, TParamEmpresa> FEmpCalc;
    std::map<std::pair<int, int>, std::vector<std::tuple<int, TDateTime, TDateTime>>> FContratosInterm;
    std::vector<std::pair<int, std::string>> FDAOFolhaAvulsa;    //!< one-off kinds and their classifications
    std::map<std::tuple<int, int, int, int>, int> FSeqExistente; //!< stored normal-sheet rows -> sequence
    std::map<std::pair<int, int>, int> FUltimaSeq;
    std::set<std::tuple<int, int, int>> FFaltasExistentes;
    std::set<std::tuple<int, int, int, int>> FItensFaltaExistentes; //!< company, employee, date, kind
    //! Links by company and employee (holders) or company, employee and dependant.
    std::map<std::pair<int, int>, std::vector<TVinculo>> FDAOVincPlaSaude;
    std::map<std::tuple<int, int, int>, std::vector<TVinculo>> FDAOVincDepPlaSaude;
};

} // namespace folha
