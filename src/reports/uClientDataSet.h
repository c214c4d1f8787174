#pragma once
// The client data sets of the reports: an in-memory table of named, typed columns with named indexes and
// insert/edit/post, as the report layouts read them (columns by name, whatever their case). It is the
// data-access object of the table classes kept in memory only, with the field and index definitions of a
// client data set on top.
#include "platform/jovcomp/uDAOFactory.h"

#include <string>
#include <vector>

namespace folha {

class TClientDataSet : public TDAOFactory {
public:
    explicit TClientDataSet(TComponent *prOwner, std::string prNome = "");
    std::string ClassName() const override { return "TClientDataSet"; }

    //! Drops every column, row and index: the data set is again without definitions.
    void ClearFields();
    //! Adds a column (before any row); a name already defined fails with the data set's duplicate error.
    void AddField(const std::string &prNome, VarType prTipo, int prTamanho = 0);
    //! Defines a named index over columns "A;B;C" (column names are matched without regard to case).
    void AddIndex(const std::string &prNome, const std::string &prCampos);
    void ClearIndexes() { FIndices.clear(); }
    //! The columns of an index defined before ("" when there is none of the name).
    std::string IndexFields(const std::string &prNome) const;
    //! Orders the rows by the named index.
    void SetIndexName(const std::string &prNome);
    //! Columns the host moves a detail set by (kept for the layouts; the loading moves nothing by them).
    void SetMasterFields(const std::string &prCampos) { FMasterFields = prCampos; }
    const std::string &MasterFields() const { return FMasterFields; }
    //! Positions on the first row whose leading active-index columns equal the values.
    bool FindKey(const std::vector<Variant> &prValores);
    //! Opens the data set empty with its columns (a client data set's CreateDataSet).
    void CreateDataSet();
    //! The column's value of the current row, null when the set has no such column.
    Variant ValorOuNulo(std::string_view prNome) const;

private:
    struct Indice {
        std::string nome, campos;
    };
    std::vector<Indice> FIndices;
    std::string FMasterFields;
};

} // namespace folha
