#pragma once
// Small text helpers of the shared components that the postings and the stored records use: the
// month written with a slash, the names of the months and the description of each calculation type.
#include <string>

namespace folha {

//! The word that joins a new condition to a where text: " where " while it is empty, else " and ".
std::string GetWhere(const std::string &prWhere);

//! Date texts.
struct TDateTime_JOV {
    //! "MM/YYYY" of a reference YYYYMM.
    static std::string GetRefComBarras(int prRef);
    //! The month's Portuguese name ("Março"), or its three-letter abbreviation ("Mar") with
    //! prAbreviado; empty outside 1..12.
    static std::string GetMesExtenso(int prMes, bool prAbreviado);
};

//! Texts of the option lists.
struct TPreencheCombosJOV {
    //! The description of a calculation type (0 every type, 1 normal payroll ... 10 averages); an
    //! unknown type has none.
    static std::string GetDescTipoFolha(int prTipo);
};

} // namespace folha
