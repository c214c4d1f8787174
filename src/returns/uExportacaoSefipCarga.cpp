// The SEFIP selection: the company condition of the export, the employees' registration statement, and
// the in-memory data sets the worker loop and the record writers look up (companies with accountant,
// company totals and registration, movements and situations, employees, self-employed, addresses of
// the month before, compensation lists).
#include "returns/uExportacaoSefipDBMGR.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "returns/uSociosMGR.h"

#include <algorithm>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

// Makes an SQL text literal, doubling inner quotes so that they do not end it. It is needed where
// a whole condition travels as an argument of a stored procedure: O'X becomes 'O''X'.
std::string Aspas(const std::string &prTexto) {
    std::string q = "'";
    for (char c : prTexto)
        q += c == '\'' ? std::string("''") : std::string(1, c);
    return q + "'";
}

// Null, blank and any text other than TRUE count as not marked; case and outer spaces do not
// matter.
bool Marcado(const TField &f) { return !f.IsNull() && UpperCase(Trim(f.AsString())) == "TRUE"; }

//! Concomitant activities of the simple tax: annex IV together with an activity of another annex.
bool IsSimplesNacional(bool prSimples, bool prComercio, bool prIndustria, bool prAnexoIII, bool prAnexoIV,
                       bool prAnexoV, bool prAnexoVI) {
    // Annex IV alone is not concomitant. A simple-tax company with annex IV and commerce gives
    // true; the same company without commerce, industry or another annex gives false.
    return prSimples && prAnexoIV && (prComercio || prIndustria || prAnexoIII || prAnexoV || prAnexoVI);
}

} // namespace

// With companies 1 and 25 and the field X.BDCODEMP the answer is "(X.BDCODEMP in (1,25))"; without
// a field it is "(1,25)". An empty list gives "null" or an empty text, as prNullSeVazio asks, so
// callers that join the result to other SQL must allow for that case.
std::string TExportacaoSefipDBMGR::GetListaEmpresasNovo(const std::string &prNomeCampo, bool prNullSeVazio) const {
    std::string codigos;
    for (const std::string &e : FListaEmpresasNovo)
        codigos += (codigos.empty() ? "" : ",") + Trim(e);
    if (codigos.empty())
        return prNullSeVazio ? "null" : "";
    if (!prNomeCampo.empty())
        return "(" + prNomeCampo + " in (" + codigos + "))";
    return "(" + codigos + ")";
}

// Answers a complete where clause, to be put last in a statement whose source carries the alias
// used in prEmp and prCol. The list needs at least one company, or nothing would follow the word
// where. Without an employee condition all employees of the companies are taken.
std::string TExportacaoSefipDBMGR::CondicaoEmpresaColaborador(const std::string &prEmp,
                                                              const std::string &prCol) const {
    std::string c = " where " + GetListaEmpresasNovo(prEmp);
    const std::string col = Condicao(FCodCol, prCol);
    if (!col.empty())
        c += " and " + col;
    return c;
}

std::string TExportacaoSefipDBMGR::GetSQLClientColaborador(const std::string &prFiltro, int prAnoMes) const {
    // The month decides two things. A terminated employee stays while his termination month is not
    // before it: for 202403, a termination in 202403 stays and one in 202402 goes. The city of the
    // company and of its head office comes from the latest TEMPRESAS_REF row up to the month: of
    // rows 202401 and 202405, the first is used.
    const std::string ref = S(prAnoMes);
    // The filter must name its columns with col_cad, the alias of both the inner table and the
    // derived table around it, so the same text fits inside and outside. The text ends within its
    // where clause, which lets the caller append " and " conditions. The joins to fgts and vinc
    // are inner: an employee without a row in either is left out, while the other joins only leave
    // their columns null.
    return "select col_cad.bdcodemp, col_cad.bdcodcol, coalesce(fgts.BDOCORRENCIACOL, 0) BDOCORRENCIA, "
           "doc.bdpiscol bdpis, ddmmaaaa(col_cad.bddataadmcol) bdadm, cast(sefip_categoria(col_cad.bdcategoriasefip, "
           "col_cad.bdcategoriacol, col_cad.bdpercfgtscol) as varchar(2)) bdcategoria, "
           "coalesce(col_cad.bdcategoriacol, "
           "0) bdcategoriaesocial, col_cad.bdnomcol bdnome, cast(col_cad.bdcodcol as varchar(20)) bdmatricula, "
           "doc.bdctpscol bdctps, doc.bdseriectpscol bdseriect, ddmmaaaa(fgts.bddataopcaocol) bddataopcao, "
           "ddmmaaaa(col_cad.bddatanasccol) bddatanasc, coalesce(col_cad.bdcbocol, cast(fuc.bdcodcbo as "
           "varchar(10))) bdcbo, doc.bdcodufctps BDCODUF, fgts.bdctafgtscol, doc.bddseriectpscol bddseriect, "
           "cast(0 as numeric(18,4)) BDBFGTS, col_cad.BDCONTRCOL, col_cad.BDLOGRCOL, col_cad.BDENDCOL, "
           "col_cad.BDNUMCOL, "
           "col_cad.BDCOMPLCOL, col_cad.BDBAICOL, col_cad.BDCEPCOL, col_cad.BDCODCID, cid.BDNOMCID, cid.BDCODUF "
           "BDCODUFEND, cid.BDSIGLAUF, resc.BDREFRESCISAO, doc.BDCPFCOL, cidemp.BDSIGLAUF BDUFEMP, cidmat.BDSIGLAUF "
           "BDUFMAT from (select * from QRH_EMP_TCOLCON col_cad where " +
           prFiltro +
           ") col_cad left outer join VW_QRH_EMP_TCOLCON_CAD colcad on (colcad.bdcodemp = col_cad.bdcodemp and "
           "colcad.bdcodcol = col_cad.bdcodcol) inner join VW_QRHF_EMP_TCOLCON_FGTSGPS_ATU fgts on (fgts.bdcodemp = "
           "col_cad.bdcodemp and fgts.bdcodcol = col_cad.bdcodcol) inner join VW_TCOLCON_VINCDIA vinc on "
           "(vinc.bdcodemp = col_cad.bdcodemp and vinc.bdcodcol = col_cad.bdcodcol) left outer join "
           "VW_QRH_EMP_TCOLCON_DOCREF doc on (doc.bdcodemp = col_cad.bdcodemp and doc.bdcodcol = col_cad.bdcodcol) "
           "left "
           "outer join qrh_funcoes_tfuc fuc on (fuc.bdcodplafuc = vinc.bdcodplafuc and fuc.bdcodtfuc = vinc.bdcodtfuc) "
           "left outer join tcidade cid on (cid.bdcodcid = col_cad.bdcodcid) left outer join QRH_EMP_TRESCISAO resc on "
           "(resc.bdcodemp = col_cad.bdcodemp and resc.bdcodcol = col_cad.bdcodcol) left outer join TEMPRESAS_REF emp "
           "on (emp.bdcodemp = col_cad.bdcodemp and emp.bdrefemp = (select max(q.bdrefemp) from TEMPRESAS_REF q where "
           "q.bdcodemp = col_cad.bdcodemp and q.bdrefemp <= " +
           ref +
           ")) left outer join tcidade cidemp on (cidemp.bdcodcid = emp.bdcodcid) left outer join TEMPRESAS matriz on "
           "(matriz.bdcodemp = (select e.bdcodmatriz from TEMPRESAS e where e.bdcodemp = col_cad.bdcodemp)) left outer "
           "join TEMPRESAS_REF empmat on (empmat.bdcodemp = matriz.bdcodemp and empmat.bdrefemp = (select "
           "max(q.bdrefemp) from TEMPRESAS_REF q where q.bdcodemp = matriz.bdcodemp and q.bdrefemp <= " +
           ref +
           ")) left outer join tcidade cidmat on (cidmat.bdcodcid = empmat.bdcodcid) left outer join "
           "VW_QRH_EMP_TCOLCON_VINC colvinc on (colvinc.bdcodemp = col_cad.bdcodemp and colvinc.bdcodcol = "
           "col_cad.bdcodcol) left outer join QRH_BASE_TCLASSE class on (class.bdcodcla = colvinc.bdcodcla) left outer "
           "join TGRUPOCLASSECOL grupo on (grupo.bdgrupocla = class.bdgrupocla) "
           " where ((COALESCE(RESC.BDREFRESCISAO, 0) = 0) or (RESC.BDREFRESCISAO >= " +
           ref +
           ")) "
           // An employee whose class is not registered has no class group (null): he stays.
           "       and (not ((coalesce(class.bdgrupocla, 0) = " +
           "12" + ") and (COL_CAD.BDCONTRCOL = 1))) ";
}

void TExportacaoSefipDBMGR::pIntermitentes() {
    // The worked days of the intermittent workers: convocations whose service falls in the month.
    const int ref = GetReferencia();
    const TDateTime ini = PrimeiroDiaMes(ref), fim = UltimoDiaMes(ref);
    // The companies of the export are the default; codes in FCodEmpresa replace them, and codes in
    // FCodColaborador narrow the result further.
    std::string cond = GetListaEmpresasNovo("I.BDCODEMP");
    if (!FCodEmpresa.empty())
        cond = "I.BDCODEMP in (" + FCodEmpresa + ")";
    if (!FCodColaborador.empty())
        cond += " and I.BDCODCOL in (" + FCodColaborador + ")";
    TSQLMGR dias(nullptr);
    // Takes services that overlap the month: begun by its last day and ended on or after its
    // first, which is why fim is passed before ini. A service without an end date counts as one
    // day. The ordering by company, employee and start is what lets the loop below join
    // neighbouring days in one pass.
    dias.CommandText("select I.BDCODEMP, I.BDCODCOL, I.BDCODCONTTI, I.BDDATAINISERVTI, coalesce(I.BDDATAFIMSERVTI, "
                     "I.BDDATAINISERVTI) BDDATAFIMSERVTI from QRH_EMP_TINTERMITENTE I where " +
                         cond +
                         " and I.BDDATAINISERVTI <= ? and coalesce(I.BDDATAFIMSERVTI, I.BDDATAINISERVTI) >= ? "
                         "order by I.BDCODEMP, I.BDCODCOL, I.BDDATAINISERVTI",
                     {Variant(fim), Variant(ini)});
    struct Dia {
        int emp, col;
        TDateTime data;
    };
    std::vector<Dia> lista;
    for (dias.First(); !dias.Eof(); dias.Next()) {
        // Cuts the service to the month. One from 28 March to 3 April gives, in the April export,
        // the days 1 to 3.
        const TDateTime de = std::max(dias.FN("BDDATAINISERVTI").AsDateTime(), ini);
        const TDateTime ate = std::min(dias.FN("BDDATAFIMSERVTI").AsDateTime(), fim);
        // One entry per day, both ends included.
        for (TDateTime d = de; !(ate < d); d = TDateTime(d.Days() + 1))
            lista.push_back({dias.FN("BDCODEMP").AsInteger(), dias.FN("BDCODCOL").AsInteger(), d});
    }
    if (lista.empty())
        return;
    // Writes a worked run as two situation rows, T1 on its first day and T2 on its last; a run of
    // one day gets both on the same date. The rows are appended to FClientSituacao, so that set
    // must be loaded before this method is called.
    const auto fecha = [&](const Dia &prInicio, TDateTime prFim) {
        for (const auto &[data, motivo] : {std::make_pair(prInicio.data, "T1"), std::make_pair(prFim, "T2")}) {
            FClientSituacao->Append();
            FClientSituacao->FN("BDCODEMP") = Variant(prInicio.emp);
            FClientSituacao->FN("BDCODCOL") = Variant(prInicio.col);
            FClientSituacao->FN("BDCODMFG") = Variant(0);
            FClientSituacao->FN("BDDATA") = Variant(data);
            FClientSituacao->FN("BDDATASTR") = Variant(FormatDateTime("dd/mm/yyyy", data));
            FClientSituacao->FN("BDMOTIVO") = Variant(std::string(motivo));
            FClientSituacao->FN("BDENTRADA") = Variant(std::string(motivo));
            FClientSituacao->Post();
        }
    };
    // The first day opens the first run and is then compared with itself in the loop, which
    // changes nothing.
    Dia inicio = lista.front();
    TDateTime ultimo = inicio.data;
    for (const Dia &d : lista) {
        // A day continues the run when it is at most one day after the last one. Days 3, 4, 5 and
        // 9 give the runs 3 to 5 and 9 to 9. Overlapping services can bring an earlier day, with a
        // negative difference; it also belongs to the run, and the maximum keeps the end from
        // moving back.
        if (d.emp == inicio.emp && d.col == inicio.col && d.data.Days() - ultimo.Days() <= 1) {
            ultimo = std::max(ultimo, d.data);
            continue;
        }
        fecha(inicio, ultimo);
        inicio = d;
        ultimo = d.data;
    }
    // The loop closes a run only when the next one begins, so the last run is closed here.
    fecha(inicio, ultimo);
}

void TExportacaoSefipDBMGR::pCarregaDados() {
    // The two forms of the month are not interchangeable: ref selects the payroll rows and the
    // self-employed, while refMes serves the 13th salary, the movements and the company views.
    const int ref = GetReferencia();
    const int refMes = FReferencia->AnoMes();
    // Zero means that there is no payment month, and the movement statements below then do without
    // it.
    const int refPag = FRefPagamento ? FRefPagamento->AnoMes() : 0;
    const std::string imposto = FCodImp->Text();
    SetCompentencia(ref);
    // Both marks are reset first, so that a second load does not inherit the result of the one
    // before.
    FAC = FPBM = false;

    // Concomitant activities of the simple tax.
    {
        TSQLMGR ac(nullptr);
        // The joins are inner, so a company missing from any of these views is not examined and
        // cannot count as concomitant.
        ac.CommandText(
            "select emp.BDCODEMP, gps.BDSIMPLESGPS, atv.BDCOMERCIO, atv.BDINDUSTRIA, anexos.BDANEXOIII, "
            "anexos.BDANEXOIV, anexos.BDANEXOV,anexos.BDANEXOVI from VW_TEMPRESAS_REF emp join "
            "VW_QRHF_BASE_TEMPGPS gps on gps.BDCODEMP = emp.BDCODEMP join VW_QEF_BASE_TEMPITEMSATV anexos on "
            "anexos.BDCODEMP = emp.BDCODEMP join VW_QEF_BASE_TEMPCADATV atv on atv.BDCODEMP = emp.BDCODEMP " +
            (FListaEmpresasNovo.empty() ? std::string() : " where " + GetListaEmpresasNovo("EMP.bdcodemp")));
        FListaAC.clear();
        for (ac.First(); !ac.Eof(); ac.Next())
            if (IsSimplesNacional(Marcado(ac.FN("BDSIMPLESGPS")), Marcado(ac.FN("BDCOMERCIO")),
                                  Marcado(ac.FN("BDINDUSTRIA")), Marcado(ac.FN("BDANEXOIII")),
                                  Marcado(ac.FN("BDANEXOIV")), Marcado(ac.FN("BDANEXOV")), Marcado(ac.FN("BDANEXOVI"))))
                FListaAC.push_back(ac.FN("BDCODEMP").AsInteger());
        // One such company is enough to set the mark for the whole export and to skip the Plano
        // Brasil Maior block below.
        FAC = !FListaAC.empty();
    }
    // Plano Brasil Maior, only without concomitant activities.
    if (!FAC) {
        // The list is rebuilt only in this block, which FAC can skip; FPBM is therefore the value
        // that tells whether the list counts.
        FListaPBM.clear();
        TSQLMGR pbm(nullptr);
        // For the 13th salary the companies come from a procedure that takes the year, 202413 /
        // 100 giving 2024, and the company condition as a quoted text, or null for no condition.
        // In the other months the condition is joined to the statement directly.
        if (DecimoTerceiro())
            pbm.CommandText(
                "select BDCODEMP from SP_QRHF_PBM_NO_ANO( " +
                (FListaEmpresasNovo.empty() ? std::string("null, ") : Aspas(GetListaEmpresasNovo("bdcodemp")) + ", ") +
                S(refMes / 100) + ") ");
        else
            pbm.CommandText("select BDCODEMP, BDCODCONFBLOCOP from VW_QEF_BASE_TEMPPARGER where BDCODCONFBLOCOP is not "
                            "null and BDCODCONFBLOCOP > 0 " +
                            (FListaEmpresasNovo.empty() ? std::string() : " and " + GetListaEmpresasNovo("bdcodemp")));
        for (pbm.First(); !pbm.Eof(); pbm.Next())
            FListaPBM.push_back(pbm.FN("BDCODEMP").AsInteger());
        FPBM = !FListaPBM.empty();
    }

    // The companies with the export's tax, their accountant and office.
    const int contador = ContadorInformado();
    // The inner join keeps only companies that have both SEFIP data and the export's tax; the loop
    // after it relies on that to give the others their reason. A missing collection code becomes
    // 115. An accountant informed on the screen supplies name and office for all companies,
    // otherwise each company's HR accountant comes first and its general one second. The bdcodcont
    // column stays the company's own in both cases.
    FClientEmpresasContador = Carrega(
        "select colcon.bdcodemp,coalesce(xxx.bdcodrec,115) bdcodrec, coalesce(emp.bdcodcontrh,emp.BDCODCONT) "
        "bdcodcont, "
        "esc.bdcnpjesc, esc.bdnomesc, cp.bdnomecont, esc.bdlogresc, esc.bdendesc, esc.bdnumesc, esc.bdcomplesc, "
        "emp.bdcnpjemp, emp.bdnomemp,   "
        "esc.bdbaiesc, esc.bdcepesc, cid.bdnomcid, uf.BDSIGLAUF, esc.bddddesc, esc.bdfoneesc, esc.bdemailesc, "
        "esc.bdcodesc, FAS.bddatafgtsdigital  from VW_QRHF_BASE_TEMPSEFIP colcon join vw_tempresaimpostoref xxx on "
        "(colcon.bdcodemp = xxx.bdcodemp and xxx.bdcodimp = " +
            imposto + ")" + " left outer join vw_Tempresas_ref emp on (colcon.bdcodemp = emp.bdcodemp)" +
            (contador != 0
                 ? " left outer join tcontador_padrao cp on (cp.bdcodcont = " + S(contador) + ")"
                 : " left outer join tcontador_padrao cp on (cp.bdcodcont = coalesce(emp.bdcodcontrh,emp.BDCODCONT))") +
            " left outer join tescritorio esc on (cp.bdcodesc = esc.bdcodesc) left outer join tcidade cid on "
            "(esc.bdcodcid = cid.bdcodcid) left outer join tuf uf on (cid.bdcoduf = uf.bdcoduf) left outer join "
            "QRH_ESOCIAL_TFASEAMENTO FAS on (FAS.bdcodemp = COLCON.BDCODEMP) where " +
            GetListaEmpresasNovo("colcon.bdcodemp"),
        "BDCODEMP");
    // A company without the export's tax goes out here, with the reason.
    for (TEmpresaSefip &e : FEmpresasSefip)
        if (FListaEmpresasNovo.count(S(e.Empresa)) &&
            !FClientEmpresasContador->SearchKey("BDCODEMP", {Variant(e.Empresa)}))
            e.Motivo = "a empresa não recolhe o imposto " + imposto + " na competência (ou não tem os dados da SEFIP)";
    // The company answers for its own file: its responsible partner gives the header's contact.
    if (FRespEmpresa && FRespEmpresa->Checked) {
        // The first company selected on the screen answers for the header. With no selection, the
        // first one loaded does, which is why this step comes after FClientEmpresasContador is
        // filled.
        int empresa = FCodEmp && !FCodEmp->Selecao().empty() ? FCodEmp->Selecao().front() : 0;
        if (empresa == 0 && !FClientEmpresasContador->IsEmpty()) {
            FClientEmpresasContador->First();
            empresa = FClientEmpresasContador->FN("BDCODEMP").AsInteger();
        }
        FSocioDAO->getResponsavel(empresa, refMes, true);
    }
    Status("Carregando dados para exportação!", 54);

    // Company totals.
    std::string totais;
    // Both variants of the totals below name their employee source or derived table colcon, so
    // these conditions fit either one.
    const std::string empresas = GetListaEmpresasNovo("colcon.bdcodemp");
    const std::string colaboradores = Condicao(FCodCol, "colcon.bdcodcol");
    // The 13th salary variant adds up maternity pay over all months of the year and fills the
    // other totals with zeros under the same names. It has no BDDTACCONV or BDREFFC column. The
    // monthly variant first selects one line per employee, from payroll rows without a tag, and
    // then adds them up by company; for code 650 family allowance and maternity are zero.
    if (DecimoTerceiro())
        totais =
            "select colcon.bdcodemp,  0 salfam,  0 maternidade,  sum(coalesce(t13.BDSALMATEMP13,0)) mat13,  0 "
            "matc13,  0 BDBASEFGTS,  0 BDVALORFGTS,  0 BDVALORFGTSCS,  CAST(0 as NUMERIC(18,6)) BDBASE8, CAST(0 as "
            "NUMERIC(18,6)) BDBASE2 , 0 MATEMP132  from qrh_emp_tcolcon colcon left outer join qrhf_emp_t13sal t13 "
            "on (t13.bdcodemp = colcon.bdcodemp and t13.bdcodcol = colcon.bdcodcol and t13.bdref13 / 100 = " +
            S(refMes / 100) + ")" + " where (t13.bdcodemp is not null)";
    else
        totais =
            " select bdcodemp, sum(salfam) salfam, sum(maternidade) maternidade, sum(mat13) mat13, sum(matc13) "
            "matc13, sum(BDBASEFGTS) BDBASEFGTS,  sum(BDVALORFGTS) BDVALORFGTS,  sum(BDVALORFGTSCS) BDVALORFGTSCS,  "
            "sum(BDBASE8) BDBASE8, sum(BDBASE2) BDBASE2 , sum(MATEMP132) MATEMP132, BDDTACCONV, BDREFFC  from ( "
            "select colcon.bdcodemp, colcon.bdcodcol, " +
            std::string(
                FCodRec == 650
                    ? " 0 salfam, 0 maternidade, 0 mat13, 0 matc13,"
                    : " (coalesce(tfol.bdsalfamfn,0)) salfam, (coalesce(tfol.BDSALMATEMPFN,0)) "
                      "maternidade,( coalesce(t13.BDSALMATEMP13,0)) mat13, (coalesce(c13.BDSALMATEMPC13,0)) matc13,") +
            " (coalesce(tfol.bdbfgtsfn,0) + coalesce(tfol.bdbfgts13fn,0) + coalesce(tfol.bdbfgtsfefn,0)) BDBASEFGTS, "
            "(coalesce(tfol.bdfgtsfn,0) + coalesce(tfol.bdfgts13fn,0) + coalesce(tfol.bdfgtsfefn,0)) BDVALORFGTS, "
            " (coalesce(tfol.bdfgtscsfn, 0.0) + coalesce(tfol.bdfgts13csfn, 0.0)) BDVALORFGTSCS, CAST(0 as "
            "NUMERIC(18,6)) BDBASE8, CAST(0 as NUMERIC(18,6)) BDBASE2 , coalesce(t13.BDSALMATEMP13,0) MATEMP132, "
            "cast(null as integer) BDREFFC, cast(null as date) BDDTACCONV   from qrh_emp_tcolcon colcon left outer "
            "join qrhf_emp_t13sal t13 on (t13.bdcodemp = colcon.bdcodemp and t13.bdcodcol = colcon.bdcodcol and "
            "t13.bdref13 = " +
            S(refMes) +
            ") left outer join qrhf_emp_tc13sal c13 on (c13.bdcodemp = colcon.bdcodemp and c13.bdcodcol = "
            "colcon.bdcodcol and c13.bdrefc13 = " +
            S(refMes) +
            ") left outer join (select calc.* from QRHF_EMP_TFOLHANORMAL calc where calc.BDREFFN = " + S(ref) +
            " and calc.BDTAGFN is null) tfol on (tfol.bdcodemp = colcon.bdcodemp and tfol.bdcodcol = "
            "colcon.bdcodcol) where (tfol.bdcodemp is not null or t13.bdcodemp is not null or c13.bdcodemp is not "
            "null) ) colcon where colcon.bdcodemp is not null ";
    // Both variants end inside a where clause, so conditions can be appended with " and ". The
    // monthly one keeps bdcodcol in its inner select for the employee condition.
    totais += " and " + empresas;
    if (!colaboradores.empty())
        totais += " and " + colaboradores;
    // The grouping follows the columns of each variant. The two extra ones are constant nulls in
    // the monthly statement, so a company still gets a single row.
    totais += DecimoTerceiro() ? " group by colcon.bdcodemp" : " group by colcon.bdcodemp, BDDTACCONV, BDREFFC";
    SalvaTextoArquivoProjeto("SEFIP01.sql", totais);
    FClientValEmpresas = Carrega(totais, "BDCODEMP");
    Status("Carregando dados para exportação!", 58);

    // Company registration with its GPS code.
    FClientEmpresas = Carrega(
        " select colcon.bdcodemp,  case when colcon.bdceiemp is not null and colcon.bdceiemp <> '' then "
        "colcon.bdceiemp "
        "else coalesce(colcon.bdcnpjemp, e.bdcnpjemp) end bdcnpjemp,  coalesce(colcon.BDNOMREDUZEMP, colcon.BDNOMEMP) "
        "BDNOMREDUZEMP, colcon.bdlogremp, colcon.bdendemp, colcon.bdnumemp, colcon.bdbaiemp, colcon.bdcepemp, "
        "cid.bdnomcid, cid.bdsiglauf, colcon.BDDDDEMP, colcon.bdfoneemp, colcon.bdcodcnae, sefip.bdcetrtalizaemp, "
        "xxx.bdcodimp, gps.bdsimplesgps, coalesce(gps.BDCODFPAS, e.BDCODFPAS) BDCODFPAS, gps.bdcodterc, "
        "enq.bdcodenqfed, case when upper(trim(coalesce(anexos.BDANEXOIV, ''))) = 'TRUE' and "
        "upper(trim(coalesce(atv.BDCOMERCIO, 'FALSE'))) in ('FALSE', '') and upper(trim(coalesce(atv.BDINDUSTRIA, "
        "'FALSE'))) in ('FALSE', '') and upper(trim(coalesce(anexos.BDANEXOIII, 'FALSE'))) in ('FALSE', '') and "
        "upper(trim(coalesce(anexos.BDANEXOV, 'FALSE'))) in ('FALSE', '') and upper(trim(coalesce(anexos.BDANEXOVI, "
        "'FALSE'))) in ('FALSE', '') then '2100' when xxx.bdcodrec = 650 then '2950' else "
        "cast(coalesce(timp.bdcodrecof, 0) as varchar(6)) end bdcodgps, sefip.bdisenfilemp, 0 BDCHAVEDARF, "
        "coalesce(cnae.bdtaxacnae, 0) bdtaxacnae, anexos.BDANEXOIV, gps.BDDESONTOMAEMP, colcon.BDSITEMP, "
        "fas.bddatafgtsdigital from vw_Tempresas_ref colcon join vw_tempresaimpostoref xxx on (colcon.bdcodemp = "
        "xxx.bdcodemp and xxx.bdcodimp = " +
            imposto +
            ") join TEMPRESAS e on (e.bdcodemp = colcon.bdcodemp) left outer join VW_QRHF_BASE_TEMPSEFIP sefip on "
            "(sefip.bdcodemp = colcon.bdcodemp) left outer join vw_qrhf_base_tempgps gps on (gps.bdcodemp = "
            "colcon.bdcodemp) left outer join tcidade cid on (cid.bdcodcid = colcon.bdcodcid) left outer join "
            "vw_tempresaimpostoref timp on (timp.bdcodemp = (select coalesce(bdempimp,bdcodemp) from "
            "sp_emppresa_imp(null," +
            S(refMes) +
            ",colcon.bdcodemp) where bdcodemp = colcon.bdcodemp) and timp.bddocarrecadacao = 12 and "
            "timp.bdgpsprincipal = 'TRUE') left outer join VW_QEF_BASE_TEMPITEMSATV anexos on (anexos.bdcodemp = "
            "colcon.bdcodemp) left outer join VW_QEF_BASE_TEMPCADATV atv on (atv.bdcodemp = colcon.bdcodemp) left "
            "outer join VW_TCNAE_REF cnae on (cnae.bdcodcnae = colcon.bdcodcnae) left outer join vw_tenqfed enq on "
            "(enq.bdcodemp = colcon.bdcodemp) left outer join QRH_ESOCIAL_TFASEAMENTO fas on (fas.bdcodemp = "
            "colcon.bdcodemp) where " +
            GetListaEmpresasNovo("colcon.bdcodemp"),
        "BDCODEMP");
    FClientEmpresas->First();
    // One date serves the whole export, that of the first company loaded. Without a company or a
    // date it is cleared, so that a date set by a previous load does not stay in force.
    TObjBloqueioExpSefip &gate = *GetObjBloqueioExpSefip();
    if (!FClientEmpresas->Eof() && !FClientEmpresas->FN("BDDATAFGTSDIGITAL").IsNull())
        gate.DataFGTSDigital->SetDate(FClientEmpresas->FN("BDDATAFGTSDIGITAL").AsDateTime());
    else
        gate.DataFGTSDigital->Clear();
    Status("Carregando dados para exportação!", 62);

    // Movements and situations.
    const std::string empCol = CondicaoEmpresaColaborador("colcon.bdcodemp", "colcon.bdcodcol");
    if (!DecimoTerceiro()) {
        // Only code 650 with a payment month passes the two months to the procedure; in the other
        // cases it is called without arguments.
        const std::string fonte = FCodRec == 650 && refPag != 0 ? " from SP_EXP_SEFIP_MOVIMENTACAO_COL(" + S(refMes) +
                                                                      "," + S(refPag) + ") colcon"
                                                                : " from SP_EXP_SEFIP_MOVIMENTACAO_COL colcon";
        // A row whose reason or entry reason is P3 or O3 stays only if it began by the fixed date
        // or its benefit was granted. With a later start and BDBENEFDEFERIDO null it goes out.
        // Rows with other reasons in both columns are not touched by the date. A blank entry
        // reason takes the reason itself, and a missing start takes the movement's date, before
        // the filter looks at them.
        const std::string mov =
            "select * from (select distinct colcon.bdcodemp, bdcodcol, bddata, bddatastr, bdmotivo, bdindfgts, "
            "bdcodmfg, bddatafim, bdbenefdeferido, coalesce(nullif(trim(bdmotentrada), ''), bdmotivo) BDENTRADA, "
            "coalesce(bddatainiciosit, bddata) BDDATAINICIO" +
            fonte + empCol +
            ") SEFIP where ((COALESCE(bdbenefdeferido,'FALSE') = 'TRUE') or ((SEFIP.BDDATAINICIO <= '10/01/2020') or "
            "(SEFIP.BDMOTIVO not in ('P3', 'O3') and SEFIP.BDENTRADA not in ('P3', 'O3'))))";
        SalvaTextoArquivoProjeto("Sefip_Movimentacao.sql", mov);
        FClientSituacao = Carrega(mov, "BDCODEMP;BDCODCOL");
        // Must come after the load just above: it appends its T1 and T2 rows to FClientSituacao,
        // and loading afterwards would replace them.
        pIntermitentes();
        // Terminations of the following month are loaded only for the first kind of payroll, or
        // when the screen has no such choice.
        if (!FTipo || FTipo->ItemIndex == 0)
            FClientRescMesPosterior = Carrega(
                "select colcon.bdcodemp, bdcodcol, bddata, bddatastr, bdmotivo, 1 bdindfgts, bdcodmfg, bddatafim, '' "
                "BDENTRADA, null BDDATAINICIO  from SP_EXP_SEFIP_RESC_SEGUINTE_COL(" +
                    S(IncReferencia(refMes, 1)) +
                    ") colcon join vw_tempresaimpostoref xxx on (colcon.bdcodemp = xxx.bdcodemp and xxx.bdcodimp = " +
                    imposto + ")" + empCol,
                "BDCODEMP;BDCODCOL");
        // Gives each selected employee an X1 row on the admission date, with column names like
        // those of the movements. The statement sets no condition on the contract, so being in
        // this set says nothing about its kind.
        FClientVerdeAmarelo = Carrega(
            "select colcon.bdcodemp, colcon.bdcodcol, colcon.BDDATAADMCOL as bddata, colcon.BDDATAADMCOL bddatastr, "
            "'X1' "
            "as bdmotivo, 1 bdindfgts, 0 bdcodmfg, colcon.BDDATAADMCOL as bddatafim, '' BDENTRADA, null BDDATAINICIO   "
            "from QRH_EMP_TCOLCON colcon" +
                empCol,
            "BDCODEMP;BDCODCOL");
    } else if (refMes / 100 >= 2015) {
        // From 2015 on, the 13th salary export takes its situations from a procedure by year. Its
        // conditions go in as quoted texts, written for the alias S13, with null for no employee
        // condition. For earlier years no situations are loaded here.
        const std::string col = Condicao(FCodCol, "S13.bdcodcol");
        FClientSituacao =
            Carrega("select * from SP_QRHF_13SALARIO_ANO_SIT(" + Aspas(GetListaEmpresasNovo("S13.bdcodemp")) + "," +
                        (col.empty() ? std::string("null") : Aspas(col)) + "," + S(refMes / 100) + ")",
                    "BDCODEMP;BDCODCOL");
    }
    Status("Carregando dados para exportação!", 66);

    // Employees' registration.
    std::string filtro = GetListaEmpresasNovo("col_cad.bdcodemp");
    // The filter is written for the alias col_cad because it serves both the employees' statement
    // and the one for the addresses of the month before.
    if (!Condicao(FCodCol, "col_cad.bdcodcol").empty())
        filtro += " and " + Condicao(FCodCol, "col_cad.bdcodcol");
    // A start month given on the screen replaces the reference when the employees are chosen. With
    // a start of 202401 and a reference of 202403, an employee terminated in 202402 is still
    // loaded; by the reference alone he would be left out.
    const int refCad = FRefIni && !FRefIni->IsEmpty() ? FRefIni->AnoMes() : refMes;
    // The filter goes in twice: inside, to reduce the employee table before the joins, and again
    // at the end on the derived table of the same alias.
    FClientColaboradores = Carrega(GetSQLClientColaborador(filtro, refCad) + " and " + filtro, "BDCODEMP;BDCODCOL");
    Status("Carregando dados para exportação!", 70);

    // The addresses of the month before's export (normal payroll only).
    if (!fFolhaComplementar() && !DecimoTerceiro())
        FClientRegistro14 = Carrega(
            "select col_cad.BDCODEMP, col_cad.BDCODCOL, max(col_cad.BDORDEMECOL) BDORDEMECOL, col_cad.BDLOGRCOL, "
            "col_cad.BDENDCOL, col_cad.BDNUMCOL, col_cad.BDCOMPLCOL, col_cad.BDBAICOL, col_cad.BDCEPCOL, "
            "col_cad.BDCODCID, CID.BDNOMCID, CID.BDCODUF, UF.BDSIGLAUF from QRHF_BASE_TCOLCON_EXPSEFIP col_cad left "
            "outer join TCIDADE CID on (CID.BDCODCID = col_cad.BDCODCID) left outer join TUF UF on (UF.BDCODUF = "
            "CID.BDCODUF)  where " +
                filtro + " and col_cad.BDCOMPECOL = " + S(IncReferencia(refMes, -1)) +
                " group by col_cad.BDCODEMP, col_cad.BDCODCOL, col_cad.BDLOGRCOL, col_cad.BDENDCOL, col_cad.BDNUMCOL, "
                "col_cad.BDCOMPLCOL, col_cad.BDBAICOL, col_cad.BDCEPCOL, col_cad.BDCODCID, CID.BDNOMCID, CID.BDCODUF, "
                "UF.BDSIGLAUF ",
            "BDCODEMP;BDCODCOL");
    else
        FClientRegistro14 = Carrega("select first 0 * from QRH_EMP_TCOLCON ");

    // The self-employed of the reference.
    std::string aut = "select colcon.bdcodcol, colcon.bdocorrencia, colcon.bdpis, colcon.bdadm, colcon.bdcategoria, "
                      "colcon.bdnome, colcon.bdmatricula,colcon.bdctps, colcon.bdseriect, colcon.bddataopcao, "
                      "colcon.bddatanasc, colcon.bdcbo, colcon.bdcpf  from SP_AUTONOMO_SEFIP(" +
                      S(ref) + ") COLCON ";
    // When no self-employed are wanted, the condition on a null code leaves the set without
    // workers, but the set is still opened, so later lookups find nothing instead of lacking a
    // data set. Without a selection there is no condition and all of them come.
    if (FCodAut && FCodAut->Nenhum())
        aut += " where colcon.bdcodcol is null";
    else if (!Condicao(FCodAut, "colcon.bdcodcol").empty())
        aut += " where " + Condicao(FCodAut, "colcon.bdcodcol");
    // The key is the code alone, as the statement brings no company for the self-employed.
    FClientAutonomos = Carrega(aut, "BDCODCOL");
    Status("Carregando dados para exportação!", 75);

    // Prepared for every kind of payroll, the 13th salary included. Here a payment month alone
    // decides which form of the procedure is called, whatever the collection code, unlike the
    // choice made for FClientSituacao.
    FDAOSefipMovimentacaoCol->CommandText(
        "Select BDCODEMP, BDCODCOL, BDINSSINTSIT " +
        (refPag == 0 ? std::string(" from SP_EXP_SEFIP_MOVIMENTACAO_COL COLCON ")
                     : " from SP_EXP_SEFIP_MOVIMENTACAO_COL(" + S(refMes) + "," + S(refPag) + ") COLCON") +
        CondicaoEmpresaColaborador("COLCON.BDCODEMP", "COLCON.bdcodcol"));
}

} // namespace folha
