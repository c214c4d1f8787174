#pragma once
// The GPS guides already issued (TDARFPADRAO): the key of the guide of a company, tax, kind and month.
#include "platform/jovcomp/uDAOFactory.h"

namespace folha {

class TCalculoGPSJOV {
public:
    //! The key of the GPS issued for the company and tax of the competence (kind prTipoGPS: 0 normal, 1
    //! complementary, 2 13th salary; the payment month and complementary-payroll type of a complementary
    //! one; the taker, 0 none), 0 when none was issued. prDao runs the look-up; prPorTomador false ignores
    //! the taker.
    static int getChaveDarfGPSEmitida(TSQLMGR *prDao, bool prPorTomador, int prCodEmp, int prCodImp, int prTipoGPS,
                                      int prRef, int prRefPag, int prTipoFC, int prCodTpcc, bool prSomenteEmitida);
};

} // namespace folha
