#pragma once
// A master-detail link between two in-memory data sets: whenever the master moves, the detail stands on
// its first row whose master fields equal the master row's.
#include "platform/jovcomp/uDAOFactory.h"

#include <string>

namespace folha {

class TDataSource {
public:
    explicit TDataSource(TDAOFactory *prMaster) : FMaster(prMaster) {}
    ~TDataSource() { SetDetalhe(nullptr, ""); }
    TDataSource(const TDataSource &) = delete;
    TDataSource &operator=(const TDataSource &) = delete;

    //! Links the detail on the master fields ("BDCODEMP;BDCODCOL"); a null detail unlinks it.
    void SetDetalhe(TDAOFactory *prDetalhe, const std::string &prMasterFields);
    TDAOFactory *DataSet() const { return FMaster; }

private:
    void Sincroniza();
    TDAOFactory *FMaster;
    TDAOFactory *FDetalhe = nullptr;
    std::string FMasterFields;
};

} // namespace folha
