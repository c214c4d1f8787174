#pragma once
// The movement (admission) types of the HR: their codes, descriptions, CAGED codes and the web HR's code
// of the same type, by which an admission sent by the web HR finds its type here.
#include "platform/jovcomp/uDAOFactory.h"

namespace folha {

class TQRH_BASE_TTIPOMOVMGR : public TDAOFactory {
public:
    explicit TQRH_BASE_TTIPOMOVMGR(TComponent *prOwner)
        : TDAOFactory(prOwner, "dmFolhaConsulta", "tbTipoMov", "QRH_BASE_TTIPOMOV") {}
    std::string ClassName() const override { return "TQRH_BASE_TTIPOMOVMGR"; }
    static TQRH_BASE_TTIPOMOVMGR *CreateMgr(TComponent *prOwner, bool /*prEdicao*/) {
        return new TQRH_BASE_TTIPOMOVMGR(prOwner);
    }
    //! Loads the type that corresponds to the web HR's code of an admission type.
    void Select_ComparaRegistrosZUBRASocial(int prCodZubra) {
        CommandText("select * from QRH_BASE_TTIPOMOV where BDCODTIPOMOVZUBRA = ? order by BDCODTIPOMOV",
                    {Variant(prCodZubra)});
        First();
    }
    int GetCODTIPOMOV() { return FieldByName("BDCODTIPOMOV").AsInteger(); }
};

} // namespace folha
