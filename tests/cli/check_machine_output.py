#!/usr/bin/env python3
"""The batch runner's CSV and JSON as other programs read them.

Every CSV must load with the csv module into rows of one width under one header, with plain
numbers; every JSON document must validate against docs/results.schema.json. The figures are
checked for their shape, not their values, so that a change of the random streams leaves
this check as it is.

Usage: check_machine_output.py WAITLINE_RUN SOURCE_DIR
"""
import csv
import io
import json
import math
import os
import subprocess
import sys
import tempfile

import jsonschema

RUN, SOURCE = sys.argv[1], sys.argv[2]
EXAMPLES = os.path.join(SOURCE, "examples")
SCHEMA = json.load(open(os.path.join(SOURCE, "docs", "results.schema.json")))
jsonschema.Draft202012Validator.check_schema(SCHEMA)
VALIDATOR = jsonschema.Draft202012Validator(SCHEMA)
FAILURES = []

# A case with an arrival profile and shifts, so that the table by hour of day is written too.
PROFILED = """[Class A]
Class=A
Classname=Caller
QDist=Exponential
MeanInterArrivalTime=2
GiveUpCost=1
JobProfit=5
WaitCostRate=1
MaxWait=10
Profile=0:0.2;8:1.5;17:0.5
[Server  1A]
ServerNbr=1
ServerName= Server 1
Class=A
SelectionProtocol=0
ProcessDist=Exponential
MeanProcessTime=1.5
CostRate=10
Shifts=8-17
[Server  2A]
ServerNbr=2
ServerName= Server 2
Class=A
SelectionProtocol=0
ProcessDist=Exponential
MeanProcessTime=1.5
CostRate=10
[Run]
RunTime=2880
Timeunits=1
"""


def fail(what, why):
    FAILURES.append(f"{what}: {why}")


def run(*args, check=True):
    result = subprocess.run([RUN, *args], capture_output=True, text=True)
    if check and result.returncode != 0:
        fail(" ".join(args), f"exit code {result.returncode}: {result.stderr.strip()}")
    return result


def is_number(text):
    try:
        return math.isfinite(float(text))
    except ValueError:
        return False


def check_csv(what, text, header):
    rows = list(csv.reader(io.StringIO(text)))
    if not rows or rows[0] != header:
        fail(what, f"header {rows[0] if rows else None} is not {header}")
        return []
    body = rows[1:]
    if not body:
        fail(what, "no rows")
    at = {name: header.index(name) for name in header}
    for number, row in enumerate(body, 2):
        if len(row) != len(header):
            fail(what, f"line {number} has {len(row)} fields, not {len(header)}")
            continue
        for column in ("value", "half_width"):
            if column not in at:
                continue
            cell = row[at[column]]
            if cell != "" and not is_number(cell):
                fail(what, f"line {number}: {column} '{cell}' is not a plain number")
        for column in ("server", "case", "agents", "hour"):
            if column in at and row[at[column]] != "" and not row[at[column]].isdigit():
                fail(what, f"line {number}: {column} '{row[at[column]]}' is not a whole number")
        if "verdict" in at and row[at["verdict"]] not in VERDICTS:
            fail(what, f"line {number}: verdict '{row[at['verdict']]}' is none of {VERDICTS}")
    return body


def check_json(what, text, kind):
    try:
        document = json.loads(text)
    except json.JSONDecodeError as error:
        fail(what, f"not JSON: {error}")
        return None
    for error in VALIDATOR.iter_errors(document):
        fail(what, f"{'/'.join(map(str, error.absolute_path))}: {error.message}")
    if document.get("kind") != kind:
        fail(what, f"kind {document.get('kind')} is not {kind}")
    return document


FIGURES = ["table", "class", "server", "figure", "value", "half_width"]
# A study's figure of one version of the case has its verdict; one of the whole study none.
VERDICTS = ("meets", "fails", "unclear", "no_jobs", "meets_by_mean", "fails_by_mean",
            "not_reachable", "")
DETAILS = ["job", "class", "arrival", "wait", "processed", "start", "process", "end", "warm_up"]


def check_details(what, text, warm_up):
    rows = check_csv(what, text, DETAILS)
    seen_measured = False
    for number, row in enumerate(rows, 1):
        if len(row) != len(DETAILS):
            continue
        job, _, arrival, wait, processed, start, process, end, warm = row
        if job != str(number):
            fail(what, f"row {number} is numbered {job}")
        if processed not in ("true", "false") or warm not in ("true", "false"):
            fail(what, f"row {number}: processed/warm_up '{processed}'/'{warm}' are not true/false")
        times = [arrival, wait, start, process, end]
        if not all(is_number(t) for t in times):
            fail(what, f"row {number}: times {times} are not plain numbers")
            continue
        a, w, s, p, e = map(float, times)
        if not (math.isclose(s, a + w) and math.isclose(e, a + w + p)):
            fail(what, f"row {number}: start/end do not follow from arrival, wait and process")
        # The jobs that arrived in the warm-up come first.
        if warm == "false":
            seen_measured = True
        elif seen_measured:
            fail(what, f"row {number}: a warm-up job after a measured one")
        if (warm == "true") != (a < warm_up):
            fail(what, f"row {number}: warm_up {warm} for arrival {a} with warm-up {warm_up}")


def main():
    folder = tempfile.mkdtemp()
    profiled = os.path.join(folder, "profiled.sim")
    with open(profiled, "w") as file:
        file.write(PROFILED)
    cases = [os.path.join(EXAMPLES, name) for name in ("bank.sim", "helpdesk.sim", "clinic.sim")]
    cases.append(profiled)
    settings = [["--seed", "7"], ["--seed", "7", "--warmup", "2", "--target", "0.5"]]
    for case in cases:
        for options in settings:
            what = f"{os.path.basename(case)} {' '.join(options)}"
            body = check_csv(what + " csv", run(case, *options, "--format", "csv").stdout, FIGURES)
            tables = {row[0] for row in body}
            if case == profiled and "hour_of_day" not in tables:
                fail(what, "the CSV has no table by hour of day")
            check_json(what + " json", run(case, *options, "--format", "json").stdout, "run")
            check_csv(what + " replications csv",
                      run(case, *options, "-r", "3", "--format", "csv").stdout, FIGURES)
            check_json(what + " replications json",
                       run(case, *options, "-r", "3", "--format", "json").stdout, "replications")
            details = os.path.join(folder, "details.csv")
            run(case, *options, "--details", details)
            warm_up = float(options[options.index("--warmup") + 1]) if "--warmup" in options else 0
            check_details(what + " details", open(details).read(), warm_up)

    # Cases are compared over one time in one unit; with a target the service levels too.
    pair = [os.path.join(EXAMPLES, "bank.sim"), os.path.join(EXAMPLES, "helpdesk.sim")]
    for extra in ([], ["--target", "2"]):
        compared = ["--compare", "--seed", "3", "-r", "3", "--runtime", "480", *extra]
        what = "compare " + " ".join(extra)
        check_csv(what + " csv", run(*pair, *compared, "--format", "csv").stdout,
                  ["case"] + FIGURES)
        check_json(what + " json", run(*pair, *compared, "--format", "json").stdout,
                   "comparison")

    # The studies of versions of a case: the same tidy table with the columns that say which
    # version a row is of in front, and documents of the schema.
    callcentre = os.path.join(EXAMPLES, "callcentre.sim")
    need = ",".join(["0"] * 8 + ["6"] * 9 + ["0"] * 7)
    studies = [
        ("sweep", ["Server  1A.Agents", "Class A.MaxWait"],
         [callcentre, "--seed", "3", "-r", "3", "--target", "20",
          "--sweep", "Server  1A.Agents=8..9", "--sweep", "Class A.MaxWait=60,90.5"]),
        ("staffing", ["agents", "verdict"],
         [callcentre, "--seed", "3", "--staff", "1", "--service-level", "80@20",
          "--max-abandon", "5%", "--staff-replications", "40"]),
        ("staffingByHour", ["hour", "verdict"],
         [profiled, "--seed", "3", "--staff", "2", "--staff-by-hour", "--service-level", "80@0.5",
          "--staff-replications", "10", "--staff-rounds", "3"]),
        ("roster", ["shift", "hour", "verdict"],
         [profiled, "--seed", "3", "--staff", "2", "--service-level", "80@0.5", "--roster",
          "8-16;9-17", "--hourly-need", need, "-r", "3"]),
    ]
    for kind, columns, args in studies:
        what = f"{kind} {' '.join(args[1:])}"
        body = check_csv(what + " csv", run(*args, "--format", "csv").stdout, columns + FIGURES)
        verdicts = {row[columns.index("verdict")] for row in body if "verdict" in columns}
        if "verdict" in columns and not verdicts - {""}:
            fail(what + " csv", "no row has a verdict")
        document = check_json(what + " json", run(*args, "--format", "json").stdout, kind)
        if document is not None and not all(isinstance(f["value"], (int, float, type(None)))
                                            for f in document["figures"]):
            fail(what + " json", "a figure's value is not a number")
        if document is not None and len(document["figures"]) != len(body):
            fail(what, f"{len(document['figures'])} JSON figures, {len(body)} CSV rows")

    # Numbers are never localised, and a seed above 2^53 comes back exactly as text.
    bank = pair[0]
    plain = run(bank, "--seed", "7", "--format", "json").stdout
    if run(bank, "--seed", "7", "--format", "json", "--locale", "de_DE").stdout != plain:
        fail("--locale de_DE json", "differs from the JSON without a locale")
    if run(bank, "--seed", "7", "--format", "csv", "--locale", "de_DE").stdout != \
            run(bank, "--seed", "7", "--format", "csv").stdout:
        fail("--locale de_DE csv", "differs from the CSV without a locale")
    big = "18446744073709551557"
    document = json.loads(run(bank, "--seed", big, "--format", "json").stdout)
    if document["run"]["seedText"] != big or document["run"]["seed"] != int(big):
        fail("big seed", f"came back as {document['run']['seed']} / {document['run']['seedText']}")

    # The detail list on standard output, the report then on standard error.
    listed = run(bank, "--seed", "7", "--details", "-")
    check_details("--details -", listed.stdout, 0)
    if "General" not in listed.stderr:
        fail("--details -", "the report is not on standard error")

    for failure in FAILURES:
        print(failure)
    print(f"{len(FAILURES)} failures")
    return 1 if FAILURES else 0


sys.exit(main())
