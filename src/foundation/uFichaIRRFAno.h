#pragma once
// What the annual income statement asks of a calendar year's IRRF records (QRHF_EMP_TFICHAIRRF) and of
// the self-employed services paid in it (QRHF_BASE_CALC_TERC) before it is drawn up.
#include <string>
#include <vector>

namespace folha {

//! A calendar year, narrowed to a company and an employee (0: all).
struct TFiltroAnoIRRF {
    int ano = 0;
    int empresa = 0;
    int colaborador = 0;
};

//! The year has IRRF records under the filter, or services paid in it (an employee filter leaves the
//! self-employed out).
bool HaRendimentosNoAno(const TFiltroAnoIRRF &prFiltro);
//! The years that have IRRF records, in order.
std::vector<int> AnosDasFichasIRRF();

//! A record row of the year with some of the amounts asked for empty.
struct TFichaIRRFSemValor {
    int empresa = 0, colaborador = 0, codigo = 0;
    std::string referencia, tipoCalculo; //!< as stored (both may be empty)
    std::vector<std::string> colunas;    //!< the empty ones, in the order asked
};
//! The year's record rows under the filter with any of prColunas empty, in company, employee and record
//! order.
std::vector<TFichaIRRFSemValor> FichasIRRFSemValor(const TFiltroAnoIRRF &prFiltro,
                                                   const std::vector<std::string> &prColunas);

} // namespace folha
