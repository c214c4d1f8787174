#pragma once
// Financial expenses of stored calculations: each calculation with a positive net pay makes one
// expense record, and the batch's records are handed to the financial module when the batch is
// written. The financial module is the host's: it sets the receiver for the process; without one
// the records are dropped after the hand-over (no financial module installed).
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <functional>
#include <memory>
#include <vector>

namespace folha {

class TComponent;

//! The host's current date, the emission date of the expenses (today until the host sets another).
TDateTime WP_DATA_ATUAL();
//! Sets the host's current date (a null date restores today); returns the previous setting.
TDateTime SetWP_DATA_ATUAL(TDateTime prData);
//! The host's current reference month (YYYYMM): the month of its current date.
int GetRefMicro();

//! One expense of a stored calculation.
class TDadosProcessoConciliado {
public:
    //! 0, or 4 for the payroll of an employee with a termination; 12 for the 13th-salary advance
    int TipoProcesso = 0;
    int CodEmp = 0;
    TDateTime DataEmissao;
    TDateTime DataVencimento;
    int RefInicial = 0, RefFinal = 0;
    Currency Valor;
    int CodCol = 0;
    bool GeraDespesa = true; //!< false for the further shares of one payroll split among takers
    TDateTime IniPerAquisFe; //!< a vacation's acquisition start (vacation expenses only)
    int CodFe = 0;           //!< the vacation's code within its period
    int CodContrato = 0;     //!< the convocation an intermittent payroll's expense pays (0 for other kinds)

    void SetRefFN(int prRef) { FRefFN = prRef; }
    void SetOrdem(int prOrdem) { FOrdem = prOrdem; }
    void SetRefTomador(int prRef) { FRefTomador = prRef; }
    //! The 13th-salary advance the expense pays (its reference month; 0 for other calculations).
    void SetRefAd13(int prRef) { FRefAd13 = prRef; }
    //! The intermittent payroll the expense pays (its reference month; 0 for other calculations).
    void SetRefFNInt(int prRef) { FRefFNInt = prRef; }
    int GetRefFN() const { return FRefFN; }
    int GetOrdem() const { return FOrdem; }
    int GetRefTomador() const { return FRefTomador; }
    int GetRefAd13() const { return FRefAd13; }
    int GetRefFNInt() const { return FRefFNInt; }

private:
    int FRefFN = 0, FOrdem = 0, FRefTomador = 0, FRefAd13 = 0, FRefFNInt = 0;
};

//! The expense records of a batch.
class TListaProcessoConciliado : public std::vector<TDadosProcessoConciliado> {};

//! The receiver of the expenses, set by the host's financial module.
using TReceptorDespesas = std::function<void(TComponent *prOwner, const TListaProcessoConciliado &prLista)>;

class TProcessoConciliado {
public:
    //! Hands the batch's expense records to the financial module.
    static void GerarDespesasFinanceiro(TComponent *prOwner, const TListaProcessoConciliado &prLista);
    //! After a batch is written: its expenses (prLote, emptied) join the list gathered so far, and the
    //! whole list is handed over and dropped, also when the financial module fails.
    static void EntregaDespesasDoLote(TComponent *prOwner, std::vector<TDadosProcessoConciliado> &prLote,
                                      std::unique_ptr<TListaProcessoConciliado> &prLista);
    //! Sets the receiver (empty: none); returns the previous one.
    static TReceptorDespesas SetReceptor(TReceptorDespesas prReceptor);
    //! A financial module takes the expenses (a batch must then be written before they are handed over).
    static bool TemReceptor();
};

//! Sets a receiver for a scope (a test) and restores the previous one when it ends.
class ReceptorDespesasGuard {
public:
    explicit ReceptorDespesasGuard(TReceptorDespesas prReceptor)
        : previous_(TProcessoConciliado::SetReceptor(std::move(prReceptor))) {}
    ~ReceptorDespesasGuard() { TProcessoConciliado::SetReceptor(std::move(previous_)); }
    ReceptorDespesasGuard(const ReceptorDespesasGuard &) = delete;
    ReceptorDespesasGuard &operator=(const ReceptorDespesasGuard &) = delete;

private:
    TReceptorDespesas previous_;
};

} // namespace folha
