#pragma once
// The meal vouchers counted for an employee in a competence, by agreement and counting period
// (QRHF_EMP_TAPVALREF), and their manager, the twin of the transport vouchers' one.
#include "engine/uApuracaoVales.h"
#include "platform/jovcomp/uTabela.h"

#include <memory>
#include <string>

namespace folha {

#define TAPVALREF_COLUNAS(C)                                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, COMPETENCIA, "BDCOMPETENCIA")                                                                               \
    C(INT, CODCONVREF, "BDCODCONVREF")                                                                                 \
    C(STR, PERIODO, "BDPERIODO", 20)                                                                                   \
    C(INT, QUANTIDADE, "BDQUANTIDADE")                                                                                 \
    C(INT, TPAPURACAO, "BDTPAPURACAO")                                                                                 \
    C(DATE, INICIOAPURACAO, "BDINICIOAPURACAO")                                                                        \
    C(DATE, FINALAPURACAO, "BDFINALAPURACAO")

//! BDTPAPURACAO: 0 counted, 1 typed by hand; BDPERIODO the key of the counting period.
class TQRHF_EMP_TAPVALREF : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TAPVALREF, TAPVALREF_COLUNAS)
};

class TQRHF_EMP_TAPVALREFMGR : public tabela::TMgr<TQRHF_EMP_TAPVALREFMGR, TQRHF_EMP_TAPVALREF> {
    FOLHA_MGR(TQRHF_EMP_TAPVALREFMGR, "QRHF_EMP_TAPVALREF", "tbApValRef", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(ApValRef)

public:
    ~TQRHF_EMP_TAPVALREFMGR() override;
    bool Inicializa() override;

    //! The launches of the competence prRef, by company, employee and agreement.
    void SelectApuracao(const std::string &prCodEmp, const std::string &prCodCol, int prCompetencia);

    void SetDAOColaboradores(TRHCOLAB_CONTR_VR *Value) { FDAOColab_Contr = Value; }
    void SetSProcesso(TfrStatusProcesso *Value) { FSProcesso = Value; }
    //! Loads what the count reads for the whole competence month.
    void CriaDAOAuxApValeRefeicao(TComponent *prOwner, const std::string &prCodEmp, const std::string &prColaborador,
                                  int prCompetencia);
    //! Loads what the count reads for the period prDataIni..prDataFim.
    void CriaDAOAuxApValeRefeicao(const std::string &prCodEmp, const std::string &prColaborador, TDateTime prDataIni,
                                  TDateTime prDataFim);
    void DestroyDAOAuxApValeRefeicao();
    //! Counts and stores the meal vouchers of the competence month.
    void SetApuracaoValeRefeicao(TComponent *prOwner, const std::string &prCodEmp, const std::string &prColaborador,
                                 int prCompetencia, bool prSalvaRegistro = true, bool prMostraProgressao = false);
    //! Counts and stores the meal vouchers of the period (competence: the start's month).
    void SetApuracaoValeRefeicao(const std::string &prCodEmp, const std::string &prColaborador, TDateTime prDataIni,
                                 TDateTime prDataFim);

    void DeleteApuracao(int prCodEmp, int prCodCol, int prCompetencia, TTipoApuracao prTipo);
    void DeleteApuracao(const std::string &prCodEmp, const std::string &prCodCol, int prCompetencia,
                        TTipoApuracao prTipo);

    std::string GetSQL_Consulta(int prCodEmp, int prCodCol, int prCompetencia, bool prVazio);
    void Select_Consulta(int prCodEmp, int prCodCol, int prCompetencia);
    //! The report rows (SP_APURADOS_VALREF) of the period; the conditions are over ValeRef.BDCODEMP and
    //! ValeRef.BDCODCOL ("" for none).
    void GetRelatorioValeRefeicao(const std::string &prCodEmp, const std::string &prColaborador, int prCompetencia,
                                  int prNrVias, int prOrdem);
    void GetRelatorioValeRefeicao(const std::string &prCodEmp, const std::string &prColaborador,
                                  TDateTime prDataInicial, TDateTime prDataFinal, int prNrVias, int prOrdem);

    int FApurados = 0;
    TInconsistencias_JOV *FIncosistencia = nullptr;

private:
    TRHCOLAB_CONTR_VR *FDAOColab_Contr = nullptr;
    TfrStatusProcesso *FSProcesso = nullptr;
    std::unique_ptr<TParCalculo> FFiltroCalc;
    std::shared_ptr<TEmpCalc> FEmpCalc;
    std::shared_ptr<TFeriadosMGR> FDAOFeriados;
    std::shared_ptr<TQHDiasMGR> FDAOQHDias;
    std::shared_ptr<TFaltasItensMGR> FDAOFaltas;
    std::unique_ptr<TQRHF_EMP_TCONVREFCOLMGR> FDAOConvRefeicao;
    std::shared_ptr<TFeriasMGR> FDAOFerias;
    std::shared_ptr<TSitColMGR> FDAOSit;
};

} // namespace folha
