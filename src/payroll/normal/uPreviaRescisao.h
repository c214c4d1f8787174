#pragma once
// What the two storages of a termination preview share (per employee, and per service-taker share):
// the request flag, the columns written by name, the item rows, the batch commit and the deletion of
// preview requests by filter. A preview is never posted to accounting; each batch is written as one
// script, so a failure leaves the previous preview of the batch's employees as it was.
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

#include <string>
#include <vector>

namespace folha {

class TCalculo;
class TVerbasCalc;
struct TResultadoFolhaNormal;

//! The filter of a run that deletes termination previews: the run's filter with the reason code and the
//! kind of notice of the requests (0: any).
struct TParCalculoPrevia : TParCalculo {
    TParCalculoPrevia() = default;
    explicit TParCalculoPrevia(const TParCalculo &prFiltro) : TParCalculo(prFiltro) {}
    int wCodigoRescisao = 0;
    int wTipoAvisoPrevio = 0;
};

namespace previa {

//! Queues the update that marks processed the automatic preview request of the calculated contract: only
//! the request of the same company, employee, reason code, notice date and termination date.
void MarcaPedidoProcessado(TListaScript &prFila, int prCodEmp, int prCodCol, TCalculo &prCalculo);

//! Writes the six eSocial FGTS columns of prResultado and the six gross income-tax columns of prIR
//! (the employee's, also on a share) into the current row, by column name.
void GravaESocialIRBruto(TDAOFactory &prDao, const TResultadoFolhaNormal &prResultado,
                         const TResultadoFolhaNormal &prIR);

//! Appends one item row per pay item with a value: the key columns and values of prChave, then the
//! reference, auxiliary reference, value, frozen flags and internal-change flag in the columns ending in
//! prSufixo ("FNPR", "FTPR"); amounts are stored as floating-point numbers.
void GravaVerbas(TDAOFactory &prItens, const TVerbasCalc &prVerbas, const std::vector<std::string> &prColunasChave,
                 const std::vector<Variant> &prChave, const std::string &prSufixo);

//! Commits a batch: the queued statements, then the header rows, then the item rows, in one script
//! (nothing is written when one fails, and the error names the statement); the write sets and the queue
//! are emptied. Acts only while the header set's state byte is below 2.
void Commit(TDAOFactory &prCabecalho, TDAOFactory &prItens, TListaScript &prFila, const std::string &prOQue);
//! Drops what was posted since the last commit and empties the queue.
void Rollback(TDAOFactory &prCabecalho, TDAOFactory &prItens, TListaScript &prFila);

//! Deletes the preview requests that match the host's conditions (company and employee conditions on
//! BDCODEMP and BDCODCOL, checked to name only codes), the notice date (null: any), the filter's reason,
//! notice kind, cost centre, union, class and job function (in force in the month prRef), then every
//! header of prTabelaCabecalho left without a request; all in one transaction. With no condition at all
//! nothing is deleted and the call is refused.
void ExcluiPedidos(const std::string &prEmp, const std::string &prCol, int prRef, TDateTime prDataNotif,
                   const TParCalculoPrevia &prFiltro, const std::string &prTabelaCabecalho);

} // namespace previa
} // namespace folha
