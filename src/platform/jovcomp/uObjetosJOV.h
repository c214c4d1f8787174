#pragma once
// Small text helpers of the shared components that the postings and the stored records use: the
// month written with a slash, the names of the months and the description of each calculation type.
#include "platform/Referencia.h"
#include "platform/TDateTime.h"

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
    //! The months from reference prRefIni to prRefFim (YYYYMM), both counted; 0 when the end is before
    //! the start.
    static int GetMesesReferenciaIni_para_RefFim(int prRefIni, int prRefFim);
    //! The first day of a reference month YYYYMM.
    static TDateTime GetDataPrimeiroDia(int prRef) { return PrimeiroDiaMes(prRef); }
    //! The last day of a reference month YYYYMM.
    static TDateTime GetDataUltimoDia(int prRef) { return UltimoDiaMes(prRef); }
    //! A date as the whole number YYYYMMDD (the form the configuration layers keep their days in).
    static int GetParseToInt(TDateTime prData) { return prData.YYYYMMDD(); }
    //! A date as the database reads a date text: "YYYY-MM-DD" (not quoted).
    static std::string GetDBData(TDateTime prData);
    //! The SQL expression that writes the date column (or expression) prCampo as the text "DD/MM/YYYY";
    //! null when the date is null.
    static std::string DateFirebirdToStr(const std::string &prCampo);
};

//! Texts of the option lists.
struct TPreencheCombosJOV {
    //! The description of a calculation type (0 every type, 1 normal payroll ... 10 averages); an
    //! unknown type has none.
    static std::string GetDescTipoFolha(int prTipo);
};

} // namespace folha
