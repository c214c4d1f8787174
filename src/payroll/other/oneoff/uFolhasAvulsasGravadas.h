#pragma once
// The one-off payroll as the commands see it: the type register, the kind of the registry ("avulsa")
// for one type and payment date (calculated, stored, read back, deleted and posted again), the launch
// plan's writes and the general run's groups of the plan.
#include "payroll/uTiposDeFolha.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace folha {

class TInconsistencias_JOV;

//! A row of the type register.
struct TTipoFolhaAvulsa {
    int codigo = 0;
    std::string descricao;
    int tipo_calculo = 0; //!< the calculation type it behaves as (7: profit sharing)
    std::string classificacao;
    bool plr = false;
};
//! Every type, in code order.
std::vector<TTipoFolhaAvulsa> TiposDeFolhaAvulsa();
//! The type of the code; nullopt when the register has none.
std::optional<TTipoFolhaAvulsa> TipoDeFolhaAvulsaDoCodigo(int prCodigo);

//! The one-off payroll's kind of the registry: it names the kind; a run, a reading, a deletion or a
//! re-posting names the type and date with the kind below.
const TTipoDeFolha &TipoDeFolhaAvulsa();
//! The one-off payrolls of the type paid on the date (YYYYMMDD).
const TTipoDeFolha &TipoDeFolhaAvulsa(int prCodTCA, int prPagamento);

//! One group of a general run: the plan's launches of a type on a date, and their employees (every
//! active employee of the company when `todos`).
struct TGrupoFolhaAvulsa {
    int codtca = 0;
    TDateTime data;
    bool todos = false;
    std::vector<int> colaboradores;
};
//! The groups of a general run of the company from prDe to prAte of the type (0: every type): one per
//! launch date and type with plan rows in the range; one date and a profit-sharing type take every
//! active employee, with plan rows or not.
std::vector<TGrupoFolhaAvulsa> GruposDaSelecaoGeral(int prEmp, TDateTime prDe, TDateTime prAte, int prCodTCA);

//! The stored profit sharing of the type paid later in the year than prData to the employees listed, one
//! group per payment date in date order: the exclusive PLR table is annual and cumulative, so each of
//! them deducts what an earlier one of the year paid and withheld, and is calculated again after it.
std::vector<TGrupoFolhaAvulsa> PLRsPosterioresNoAno(int prEmp, int prCodTCA, TDateTime prData,
                                                    const std::vector<int> &prColaboradores);

//! Validates and writes one launch of the plan in the caller's transaction: false, with the reasons as
//! attention entries of the list, when the validation refuses it (nothing is written). An existing
//! launch of the key has its reference and value replaced.
bool GravaLancamentoAvulsa(int prEmp, int prCol, int prCodTCA, int prVerba, TDateTime prData, Currency prRef,
                           Currency prValor, TInconsistencias_JOV &prLista);
//! Deletes a launch of the plan; false when there was none.
bool ExcluiLancamentoAvulsa(int prEmp, int prCol, int prCodTCA, int prVerba, TDateTime prData);

} // namespace folha
