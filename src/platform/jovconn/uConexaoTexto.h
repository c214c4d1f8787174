#pragma once
// How the connection reads the text of what it runs: a script cut into statements, a name that may stand
// in a statement as it is, and a range of employee codes in a statement's text turned into bound values.
#include "platform/Variant.h"

#include <string>
#include <vector>

namespace folha::conexao_detail {

//! A name of letters, digits, '_' and '$' only: one that can go into a statement's text as it stands.
bool IsIdentifier(const std::string &s);

//! A run selects its employees a page at a time, and the statements that load a page carry the page's
//! range of codes in their text ("BDCODCOL between 101001 and 102000"): each page would prepare them
//! anew (tens of costly statements over views, every 1,000 employees). Here such a range becomes two
//! bound values, so that every page runs the statements prepared for the first; and one employee's
//! code ("BDCODCOL = 101001") one bound value, so that the statements of an employee's calculation are
//! prepared once per run, not once per employee. Only the plain DML of select/insert/update/delete:
//! what stands in quotes (the texts handed to a procedure) stays as it is.
//! Answers false, leaving `texto` and `valores` alone, when the statement has no such range or code.
bool FaixaComoParametros(const std::string &sql, const std::vector<Variant> &params, std::string &texto,
                         std::vector<Variant> &valores);

} // namespace folha::conexao_detail
