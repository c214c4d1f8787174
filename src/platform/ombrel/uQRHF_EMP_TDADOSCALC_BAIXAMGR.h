#pragma once
// Write-off data of stored calculations (QRHF_EMP_TDADOSCALC_BAIXA): one row per stored calculation
// with its net pay, which the financial write-off of the net pay starts from. BDTIPOCALC tells the
// calculation kind (2 the 13th salary, 3 its advance, 5 its complement, 6 the normal payroll of an
// employee, 7 the normal payroll split among takers).
//
// A company may have the net pay written off automatically: the calculation then records, beside the
// row, the automatic write-off (which account pays it, when, split by cost centre). Those records wait
// with the batch: once the batch is written they are handed to the host's financial module, which
// sets a receiver for the process; without one they are dropped after the hand-over (no financial
// module installed). A batch that is not written hands over nothing.
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"

#include <functional>
#include <string>
#include <vector>

namespace folha {

class TComponent;
class TContabilizacaoMGR;
class TInconsistencias_JOV;

#define TQRHF_EMP_TDADOSCALC_BAIXA_COLUNAS(C)                                                                          \
    C(INT, CHAVE, "BDCHAVE")                                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFERENCIA, "BDREFERENCIA")                                                                                 \
    C(INT, TIPOCALC, "BDTIPOCALC")                                                                                     \
    C(MONEY, LIQUIDO, "BDLIQUIDO")                                                                                     \
    C(DATE, INIPERAQUI, "BDINIPERAQUI")                                                                                \
    C(INT, CODFER, "BDCODFER")                                                                                         \
    C(INT, REFABONO, "BDREFABONO")                                                                                     \
    C(DATE, INIGOZO, "BDINIGOZO")                                                                                      \
    C(DATE, DATA, "BDDATA")                                                                                            \
    C(INT, REFERENCIAFIM, "BDREFERENCIAFIM")

class TQRHF_EMP_TDADOSCALC_BAIXA : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TDADOSCALC_BAIXA, TQRHF_EMP_TDADOSCALC_BAIXA_COLUNAS)
};

//! One cost-centre share of an automatic write-off: the cost centre's accounting classification, its
//! online plan and the amount written off there.
struct TDadosBaixaCC {
    std::string Classificacao;
    int CodPlanoOnline = 0;
    Currency Valor;
};

//! The automatic write-off of one stored calculation's net pay.
struct TDadosBaixaAutomatica {
    // The calculation's write-off row.
    int CodEmp = 0, CodCol = 0;
    int RefCalculo = 0; //!< the row's reference (for the 13th-salary complement, the 13th salary's)
    int TipoCalc = 0;
    Currency Liquido;
    // What the calculation gave.
    int CodPlanoOnline = 0;
    int Chave = 0;        //!< the kind's write-off setting in the company's configuration
    int ContaCredito = 0; //!< the account the net pay is paid from
    TDateTime DataPagamento;
    int Referencia = 0;
    TDateTime DataRescisao; //!< null without a termination
    int Classe = 0;
    std::string NomCol;
    std::vector<TDadosBaixaCC> Baixas;
    int CodigoTipo = 0, CodigoAux = 0; //!< the kind's own codes (a separate calculation's type, a convocation)
    int ReferenciaFim = 0, CodAcConv = 0, PagamentoADC = 0;
    bool Transferido = false;
};
using TListaDadosBaixaAutomatica = std::vector<TDadosBaixaAutomatica>;

//! The receiver of the automatic write-offs, set by the host's financial module.
using TReceptorBaixas = std::function<void(TComponent *prOwner, const TListaDadosBaixaAutomatica &prLista)>;

class TQRHF_EMP_TDADOSCALC_BAIXAMGR
    : public tabela::TMgr<TQRHF_EMP_TDADOSCALC_BAIXAMGR, TQRHF_EMP_TDADOSCALC_BAIXA> {
    FOLHA_MGR(TQRHF_EMP_TDADOSCALC_BAIXAMGR, "QRHF_EMP_TDADOSCALC_BAIXA", "tbDadosCalcBaixa", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(DadosCalcBaixa)

public:
    //! With the write flag: post type tpFirst0.
    static TQRHF_EMP_TDADOSCALC_BAIXAMGR *CreateMgr(TComponent *prOwner, bool prCad = false) {
        return Criar(prOwner, Modulos.Modulo(prCad), prCad ? TPostType::tpFirst0 : TPostType::tpTable);
    }
    //! Appends the row of a stored calculation (key 0) to the write set.
    void NovaLinha(int prCodEmp, int prCodCol, int prRef, int prTipoCalc, Currency prLiquido);
    //! The row of a stored vacation: its period and code, its allowance month and its enjoyment start (a
    //! null date when it has none).
    void NovaLinhaFerias(int prCodEmp, int prCodCol, int prRef, Currency prLiquido, TDateTime prIniPerAqui,
                         int prCodFer, int prRefAbono, TDateTime prIniGozo);
    //! The row of the 13th-salary advance a vacation paid (kind 3), with the vacation's period and code:
    //! it leaves with the vacation, not with the advance payroll of the month.
    void NovaLinhaAd13Ferias(int prCodEmp, int prCodCol, int prRef, Currency prLiquido, TDateTime prIniPerAqui,
                             int prCodFer);

    //! The accounting manager of the run whose net pay is written off (not owned).
    void SetContabilizacaoAux(TContabilizacaoMGR *prContabilizacao) { FContabilizacaoAux = prContabilizacao; }
    TContabilizacaoMGR *GetContabilizacaoAux() const { return FContabilizacaoAux; }

    //! Records the automatic write-off of the calculation whose row the set is on. A setting without a
    //! credit account records nothing: the run's list is told which employee was left to write off by hand.
    void NovaObjDadosAuto(TInconsistencias_JOV *prInconsistencias, int prCodPlanoOnline, int prChave,
                          int prContaCredito, TDateTime prDataPagamento, int prReferencia, TDateTime prDataRescisao,
                          int prClasse, const std::string &prNomCol, const std::vector<TDadosBaixaCC> &prBaixas,
                          int prCodigoTipo, int prCodigoAux, int prReferenciaFim, int prCodAcConv, int prPagamentoADC,
                          bool prTransferido);
    //! The automatic write-offs recorded since the last hand-over or rollback.
    const TListaDadosBaixaAutomatica &GetObjDadosAuto() const { return FObjDadosAuto; }
    //! After the batch is written: hands its automatic write-offs to the financial module and forgets
    //! them, also when the financial module fails.
    void EntregaObjDadosAuto(TComponent *prOwner);
    //! Drops the pending rows (while the state allows) and the automatic write-offs of the batch.
    void DescartaLote();
    //! Readies the set for a new selection: nothing of an earlier one stays pending.
    void PrepareCalculo() { DescartaLote(); }

    //! Sets the receiver (empty: none); returns the previous one.
    static TReceptorBaixas SetReceptorBaixas(TReceptorBaixas prReceptor);
    //! A financial module takes the write-offs (a batch must then be written before they are handed over).
    static bool TemReceptorBaixas();

private:
    TContabilizacaoMGR *FContabilizacaoAux = nullptr;
    TListaDadosBaixaAutomatica FObjDadosAuto;
};

//! Sets a receiver of automatic write-offs for a scope (a test) and restores the previous one.
class ReceptorBaixasGuard {
public:
    explicit ReceptorBaixasGuard(TReceptorBaixas prReceptor)
        : previous_(TQRHF_EMP_TDADOSCALC_BAIXAMGR::SetReceptorBaixas(std::move(prReceptor))) {}
    ~ReceptorBaixasGuard() { TQRHF_EMP_TDADOSCALC_BAIXAMGR::SetReceptorBaixas(std::move(previous_)); }
    ReceptorBaixasGuard(const ReceptorBaixasGuard &) = delete;
    ReceptorBaixasGuard &operator=(const ReceptorBaixasGuard &) = delete;

private:
    TReceptorBaixas previous_;
};

} // namespace folha
