#pragma once

#include <set>

namespace folha {

//! Whether the employee's normal payroll of the month is stored: per employee, or as its shares among the
//! service takers (a complementary payroll's marker row is no payroll).
bool FolhaNormalGravada(int prEmp, int prCol, int prRef);

//! The employees from `prDe` to `prAte` whose normal payroll of the month is stored, either way.
std::set<int> ColaboradoresComFolhaNormalGravada(int prEmp, int prRef, int prDe, int prAte);

//! The latest month after `prRef` whose normal payroll of the employee is stored, either way; 0 when none.
int UltimaFolhaNormalApos(int prEmp, int prCol, int prRef);

//! The latest month after `prRef` whose normal payroll of an employee from `prDe` to `prAte` is stored,
//! either way; 0 when none.
int UltimaFolhaNormalApos(int prEmp, int prDe, int prAte, int prRef);

} // namespace folha
