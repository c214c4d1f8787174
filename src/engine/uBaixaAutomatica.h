#pragma once
// The automatic write-off of a calculation's net pay, the same for every kind that stores one: the
// kind names its setting column (GetCampoBaixaAutomatica) and its credit account column in the
// company's write-off configuration; the write-off set is on the row just appended for the employee.
#include "platform/jovcomp/uProcessoConciliado.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TCalculo;
class TComponent;
class TContabilizacaoMGR;
class TListaScript;
class TQRHF_EMP_TDADOSCALC_BAIXAMGR;

//! When the company's write-off configuration gives the calculation's kind a setting for the online plan
//! prCodPlanoOnline: hands the run's accounting manager to the write-off set and records there the
//! automatic write-off of the employee's net pay, paid from the account of prColunaCredito on the
//! calculation's payment date, split as GetArrayListaBaixa answers; prCodigoAux: the kind's own code
//! (an intermittent payroll's convocation). Answers whether the kind has a setting.
bool RegistraBaixaAutomatica(TCalculo &prCalculo, TQRHF_EMP_TDADOSCALC_BAIXAMGR &prBaixa, int prCodPlanoOnline,
                             const std::string &prColunaCredito, bool prTransferido = false, int prCodigoAux = 0);

//! After a batch is written: its expenses (prLote, emptied), with those gathered before in prLista, then
//! its automatic write-offs that settle them, go to the financial module. prEsvazia (the kind's
//! rollback) then empties the write sets, also when the financial module fails: the batch is written
//! all the same, and rows left in them would be written again with the next batch.
void EntregaLoteAoFinanceiro(TComponent *prOwner, std::vector<TDadosProcessoConciliado> &prLote,
                             std::unique_ptr<TListaProcessoConciliado> &prLista, TQRHF_EMP_TDADOSCALC_BAIXAMGR *prBaixa,
                             const std::function<void()> &prEsvazia);

//! Writes a batch of a kind with its postings in one go. A batch whose postings do not balance is refused
//! with both amounts and dropped by prDescarta (the kind's rollback), nothing written; otherwise prLinhas
//! gives the batch's rows, the automatic write-offs of prBaixa join them, they are posted and written, and
//! the batch's expenses go to the financial module. A failure while writing drops the batch and is raised.
void GravaLoteContabilizado(TComponent *prOwner, TContabilizacaoMGR &prContabilizacao,
                            const std::function<void(TListaScript &)> &prLinhas, TQRHF_EMP_TDADOSCALC_BAIXAMGR *prBaixa,
                            std::vector<TDadosProcessoConciliado> &prLote,
                            std::unique_ptr<TListaProcessoConciliado> &prLista,
                            const std::function<void()> &prDescarta);

} // namespace folha
