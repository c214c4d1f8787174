/*
 * Four queries run one after the other on a single DAO, and what they return is gathered into one
 * TDadosMes. Each CommandText takes the place of the result before it, so the fields of one query
 * are read before the next is issued. A query without rows leaves the struct's defaults standing,
 * except for the company settings, whose absence is recorded in Presente. The projection,
 * transfer, absence and reduction fields are not filled here and stay at their defaults for the
 * caller to set before counting.
 */
#include "engine/uDiasMesDB.h"

#include "platform/TDateTime.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <memory>

namespace folha::proporcionalidade {

namespace {

// A null date becomes 0, which the counts read as "no such date": no termination, or a situation
// still open.
int Data(TDAOFactory &prDao, const char *prColuna) {
    const Variant v = prDao.FN(prColuna).Value();
    return v.IsNull() ? 0 : v.AsDateTime().YYYYMMDD();
}

} // namespace

TDadosMes LeDadosMes(TComponent *prOwner, int prCodEmp, int prCodCol, int prReferencia) {
    TDadosMes d;
    d.Referencia = prReferencia;
    auto q = std::make_unique<TDAOFactory>(prOwner, "dmFolhaConsulta", "tbDiasMes", "QRH_EMP_TCOLCON");
    const Variant emp(prCodEmp), col(prCodCol), ref(prReferencia);

    q->CommandText("select BDDATAADMCOL, BDTIPOCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                   {emp, col});
    if (!q->Eof()) {
        d.DataAdmissao = Data(*q, "BDDATAADMCOL");
        const int tipo = q->FN("BDTIPOCOL").AsInteger();
        // Type 1, for one, leaves both flags false: with company settings present, 5 situation
        // days in a 31-day month then give a divisor of 31 even when PropSitEmp is set.
        d.Horista = tipo == 2 || tipo == 4;
        d.Mensalista = tipo == 0 || tipo == 3;
    }
    // The termination is read whatever its month; the counts themselves ignore a day outside the
    // reference month.
    q->CommandText("select BDDATARESCISAO from QRH_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ?", {emp, col});
    if (!q->Eof())
        d.DataRescisao = Data(*q, "BDDATARESCISAO");

    // The company's settings of the newest version not after the month; none: counted as 30 days.
    q->CommandText("select first 1 BDPROPFEREMP, BDPROPSITEMP, BDPROPADMEMP, BDPROPRESEMP from QRHF_BASE_TEMPCALC "
                   "where BDCODEMP = ? and BDREFEMP <= ? order by BDREFEMP desc",
                   {emp, ref});
    d.Empresa.Presente = !q->Eof();
    if (d.Empresa.Presente) {
        d.Empresa.PropFerEmp = q->FN("BDPROPFEREMP").AsInteger() != 0;
        d.Empresa.PropSitEmp = q->FN("BDPROPSITEMP").AsInteger() != 0;
        // Kept as a number, because the admission rules tell 1 from 2, while the other three
        // settings are plain flags.
        d.Empresa.PropAdmEmp = q->FN("BDPROPADMEMP").AsInteger();
        d.Empresa.PropResEmp = q->FN("BDPROPRESEMP").AsInteger() != 0;
    }

    const int primeiro = prReferencia * 100 + 1,
              ultimo = prReferencia * 100 + DaysInMonth(prReferencia / 100, prReferencia % 100);
    // Two periods overlap when each starts no later than the other ends, so the last day is bound
    // to the start and the first day to the end. For 202402 a leave from 20/01 with no end comes
    // in; one ended on 31/01 does not.
    q->CommandText("select S.BDDATAINISIT, S.BDDATAFIMSIT, P.BDGRUPOSIT, P.BDSALFAMSIT, P.BDVERBADESCONTO "
                   "from QRH_EMP_TSITCOL S join QRH_BASE_TPREPSIT P on (P.BDCODSIT = S.BDCODSIT) "
                   "where S.BDCODEMP = ? and S.BDCODCOL = ? and S.BDDATAINISIT <= ? "
                   "and (S.BDDATAFIMSIT is null or S.BDDATAFIMSIT >= ?) order by S.BDDATAINISIT",
                   {emp, col, Variant(TDateTime::FromYYYYMMDD(ultimo)), Variant(TDateTime::FromYYYYMMDD(primeiro))});
    for (; !q->Eof(); q->Next()) {
        TSituacaoMes s;
        const int grupo = q->FN("BDGRUPOSIT").AsInteger();
        // The group later serves as an index into DiasSitGrupo, so a code outside the enum's range
        // goes to gpsOutras instead of reaching past the array.
        s.Grupo = grupo >= 0 && grupo <= int(TGruPSit::gpsLicenRemun) ? TGruPSit(grupo) : TGruPSit::gpsOutras;
        s.DataIni = Data(*q, "BDDATAINISIT");
        s.DataFim = Data(*q, "BDDATAFIMSIT");
        s.SalFam = q->FN("BDSALFAMSIT").AsString() == "TRUE";
        s.VerbaDesconto = q->FN("BDVERBADESCONTO").AsInteger();
        d.Situacoes.push_back(s);
    }
    return d;
}

} // namespace folha::proporcionalidade
