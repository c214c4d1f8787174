#pragma once
// Which employees hold, in a month, something that the deletion of an earlier normal payroll result
// reaches: the batch commit deletes an earlier result only for them.
#include <set>

namespace folha {

//! Of the employees of company `prEmp` from `prDe` to `prAte`, those with something of month `prRef`
//! that TFolhaNormalMGR::ExclusaoCalculo deletes: a header, links to ledger entries, a settlement of the
//! normal payroll, a taker payroll, a complementary history, averages paid (of any month), an eSocial
//! inconformity of the pay statement. Read in the connection's open transaction, if any.
std::set<int> ColaboradoresComResultado(int prEmp, int prRef, int prDe, int prAte);

} // namespace folha
