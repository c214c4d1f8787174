#include "payroll/vacation/uCalcProvisao13Somas.h"

#include "payroll/vacation/uCalcProvisao13.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <vector>

namespace folha::ucalcprovisao13somas {

namespace percorre {

int Inteiro(TDAOFactory &d, const char *coluna) {
    TField f = d.FN(coluna);
    return f.IsNull() ? 0 : f.AsInteger();
}

//! Walks the employee's rows of the year, calling prVisita with each row's month (0 when the rows carry no
//! month); prVisita answers false to stop. The rows are searched through an index on company and employee,
//! so a run over many employees does not scan the whole set for each one.
template <class Visita> void PercorreAno(TDAOFactory &d, int prEmp, int prCol, int prAno, Visita &&prVisita) {
    if (d.FieldCount() == 0 || d.IsEmpty())
        return;
    if (d.IndexFieldNames() != "BDCODEMP;BDCODCOL")
        d.SetIndexFieldNames("BDCODEMP;BDCODCOL");
    if (!d.SearchKey("BDCODEMP;BDCODCOL", {Variant(prEmp), Variant(prCol)}))
        return;
    const bool tem_mes = d.FindField("BDREFP13") >= 0;
    for (; !d.Eof() && Inteiro(d, "BDCODEMP") == prEmp && Inteiro(d, "BDCODCOL") == prCol; d.Next()) {
        const int ref = tem_mes ? Inteiro(d, "BDREFP13") : 0;
        if (tem_mes && ref / 100 != prAno)
            continue;
        if (!prVisita(ref))
            return;
    }
}

} // namespace percorre

using namespace percorre;

bool PosicionaLinha(TDAOFactory &prSomas, int prEmp, int prCol, int prAno, int prLinha,
                    const TCentroProvisao *prCentro) {
    int achado = 0, mes_achado = -1;
    const int volta = prSomas.GetRecNo();
    PercorreAno(prSomas, prEmp, prCol, prAno, [&](int ref) {
        if (Inteiro(prSomas, "BDLINHAP13") != prLinha)
            return true;
        if (prCentro &&
            (Inteiro(prSomas, "BDPLANOCC") != prCentro->plano || Inteiro(prSomas, "BDORDEMCCP13") != prCentro->ordem))
            return true;
        // The first row of the latest month: the set comes ordered by month.
        if (ref > mes_achado) {
            mes_achado = ref;
            achado = prSomas.GetRecNo();
        }
        return true;
    });
    prSomas.SetRecNo(achado ? achado : volta);
    return achado != 0;
}

bool TemLinhas(TDAOFactory &prSomas, int prEmp, int prCol, int prAno) {
    bool tem = false;
    PercorreAno(prSomas, prEmp, prCol, prAno, [&](int) {
        tem = true;
        return false;
    });
    return tem;
}

Currency ValorGravado(TDAOFactory &prDados, size_t prIndice) {
    TField f = prDados.FN(wCampoTabela.at(prIndice));
    return f.IsNull() ? Currency() : Currency::FromDouble(f.AsFloat());
}

} // namespace folha::ucalcprovisao13somas
