#pragma once
// The registers the web-HR record classes look codes up in: the countries, the cities and the eSocial
// categories (with the FGTS category each one takes).
#include "platform/jovcomp/uDAOFactory.h"

#include <string>

namespace folha {

class TPaisMGR : public TDAOFactory {
public:
    explicit TPaisMGR(TComponent *prOwner) : TDAOFactory(prOwner, "", "tbPais", "TPAIS") {}
    static TPaisMGR *CreateMgr(TComponent *prOwner) { return new TPaisMGR(prOwner); }
    //! The code of the country of that name (Brazil is 105, its code in the eSocial table, when the
    //! register does not name it); 0 for another country not registered.
    int GetCodigoPais(const std::string &prNome);
};

class TCidadeMGR : public TDAOFactory {
public:
    explicit TCidadeMGR(TComponent *prOwner) : TDAOFactory(prOwner, "", "tbCidade", "TCIDADE") {}
    static TCidadeMGR *CreateMgr(TComponent *prOwner) { return new TCidadeMGR(prOwner); }
    //! The city abroad of that name (state "EX"); 0 when it is not registered.
    int GetCodCidadeEstrangeiro(int prCodPais, const std::string &prNome);
};

class TQRH_ESOCIAL_TCATEGORIAMGR : public TDAOFactory {
public:
    explicit TQRH_ESOCIAL_TCATEGORIAMGR(TComponent *prOwner) : TDAOFactory(prOwner, "", "tbCategoria", "") {}
    static TQRH_ESOCIAL_TCATEGORIAMGR *CreateMgr(TComponent *prOwner) {
        return new TQRH_ESOCIAL_TCATEGORIAMGR(prOwner);
    }
    //! The FGTS (SEFIP) category of an eSocial category: employees 1, the apprentice 7, the fixed-term
    //! contract of Lei 9.601/98 4, the casual workers 2, the directors with FGTS 5 and without 11, the
    //! other contributors 13, the interns and other workers without FGTS 0.
    static int Select_CategoriaFgts(int prCategoriaESocial);
};

} // namespace folha
