#pragma once
// A termination as the clerk asks for it (employee, date, kind, notice) made into what the payroll reads:
// the notice's days by the Lei 12.506/2011 (30 days and 3 more per full year of service, up to 90), its
// projection, the FGTS balance before the month and the kind's fine rate, written either as the contract's
// termination and preparation or as a preview request. Each write is one transaction.
#include "payroll/uHoleritesGravados.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/jovconn/uConexao.h"

#include <optional>
#include <string>
#include <vector>

namespace folha {

//! How the notice is given. Descontado: the employee who resigns does not work the notice, and its days
//! are discounted (CLT art. 487 par. 2).
enum class TAvisoRescisao { Trabalhado, Indenizado, Dispensado, Descontado };

//! The termination asked for.
struct TPedidoRescisao {
    int empresa = 0, colaborador = 0, motivo = 0;
    TDateTime data;       //!< the last day of the contract
    TDateTime dataAviso;  //!< the notice's date (null: the termination date)
    TAvisoRescisao aviso = TAvisoRescisao::Indenizado;
    //! The FGTS balance of the contract before the termination's month as the FGTS statement gives it (its
    //! deposits with their interest and correction), in place of the deposits stored in this database.
    std::optional<Currency> saldoFGTS;
};

//! What the termination kind decides (QRH_BASE_TPREPRESC).
struct TMotivoRescisao {
    int codigo = 0;
    std::string descricao;
    int iniciativa = 1;     //!< 0 the employee, 1 the employer, 2 both
    bool justaCausa = false;
    bool avisoPrevio = true; //!< the kind grants a notice
    Currency percMultaFGTS;  //!< the fine rate on the FGTS balance (40, 20, 0)
};

//! The notice and the FGTS data the termination is written with.
struct TDadosRescisao {
    int tipoAviso = 0;        //!< as the preparation keeps it: 0 indemnified, 1 worked, 2 discounted, 3 waived
    int avisoDias = 0;        //!< the notice's days (Lei 12.506/2011 for the employer's notice, else 30; 0: none)
    int diasIndenizados = 0;  //!< of those, the days paid without being worked
    int diasTrabalhados = 0;  //!< of those, the days worked
    TDateTime projecao;       //!< the end of the notice's projection (null: no indemnified days)
    Currency saldoFGTS;       //!< the FGTS deposited for the contract before the termination's month
    bool saldoInformado = false; //!< saldoFGTS is the statement's, given with the request
    //! What the clerk must know before going on (a job stability the dismissal breaks), in the words shown.
    std::vector<std::string> avisos;
};

//! The FGTS deposited for the contract before the month prRef (YYYYMM): the termination's FGTS balance
//! when the statement's is not given.
Currency SaldoFGTSAnterior(int prEmp, int prCol, int prRef);

//! The kind of the code; throws EDadosInvalidos naming the code when the database has no termination kind
//! of it (a transfer kind is not a termination).
TMotivoRescisao LeMotivoRescisao(int prCodigo);
//! Every termination kind of the database (transfers left out), in code order.
std::vector<TMotivoRescisao> MotivosDeRescisao();

//! The notice days of the Lei 12.506/2011 for a contract from prAdmissao given notice on prAviso: 30, and 3
//! more per full year of service, up to 90.
int DiasAvisoPrevioLei12506(TDateTime prAdmissao, TDateTime prAviso);

//! The twelfths a termination pays, as its payslip pays them.
struct TAvosRescisao {
    int decimo = 0; //!< of the 13th salary
    int ferias = 0; //!< of the proportional vacation
};

//! The twelfths the payslip prItens of the termination prPedido (projected to prDados.projecao) pays.
//! The 13th's are the references of its items that count the 13th's months (a reference formula naming
//! "meses13", as "meses13" and "meses13indenizado": the months the 13th's rules count, leaves and
//! absences included), each formula once. The vacation's are the twelfths of service of the periods
//! left running at the contract's end with its projection (a month, or a last fraction of 15 days or
//! more, each; a period the projection completes is due vacation, not proportional), when the payslip
//! pays proportional days (an item whose reference formula names "diasferrescprop" or
//! "diasferiasindenizado" with a reference); 0 when it pays none.
TAvosRescisao AvosPagosNaRescisao(const TPedidoRescisao &prPedido, const TDadosRescisao &prDados,
                                  const std::vector<ItemHolerite> &prItens);

//! Checks the request against the contract (raises EDadosInvalidos with the reason: an unknown employee,
//! a date before the admission, a notice after the termination, an employee already terminated, a payroll
//! stored for a month after the termination's) and works out its notice and FGTS data.
//! prPrevia: the request is a preview (a registered termination of the same date does not matter then).
TDadosRescisao PreparaRescisao(const TPedidoRescisao &prPedido, const TMotivoRescisao &prMotivo, bool prPrevia);

//! The FGTS the termination's month deposits (the month's and the 13th salary's) as stored for the employee
//! in its payroll of prRef (prPrevia: in its stored preview): the employee's own row, or the sum of its
//! service-taker shares.
Currency FGTSDoMesDaRescisao(int prEmpresa, int prColaborador, int prRef, bool prPrevia);

//! Writes the termination into the contract's HR data (termination row and preparation), in one transaction.
void RegistraRescisao(const TPedidoRescisao &prPedido, const TMotivoRescisao &prMotivo, const TDadosRescisao &prDados);
//! The contract's termination rows (termination and preparation) as they stood before a registration.
struct TRegistroRescisaoAnterior {
    TQueryResult rescisao, preparacao;
};
//! Reads them, to be put back when the termination's month cannot be stored.
TRegistroRescisaoAnterior LeRegistroRescisao(int prEmpresa, int prColaborador);
//! A termination whose month was not stored (its calculation failed) is not left registered: the contract's
//! termination rows go back to what they were before its registration, in one transaction. Changes nothing
//! and answers false when the month is stored.
bool DesfazRegistroRescisao(const TPedidoRescisao &prPedido, const TRegistroRescisaoAnterior &prAnterior);
//! Whether the termination asked for is registered on its date with its month stored.
bool RescisaoGravada(const TPedidoRescisao &prPedido);
//! Writes (or replaces) the employee's preview request, in one transaction.
void RegistraPreviaRescisao(const TPedidoRescisao &prPedido, const TMotivoRescisao &prMotivo,
                            const TDadosRescisao &prDados);

} // namespace folha
