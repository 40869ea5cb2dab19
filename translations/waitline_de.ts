<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DialogLayout</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Guarded</name>
    <message>
        <source>There is not enough memory to finish this command.</source>
        <translation>Der Speicher reicht nicht, um diesen Befehl zu beenden.</translation>
    </message>
</context>
<context>
    <name>TAniForm</name>
    <message>
        <source>Animation</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Job Wait Queues</source>
        <translation>Warteschlangen</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Simulator Clock</source>
        <translation>Simulationsuhr</translation>
    </message>
    <message>
        <source>Time Compression</source>
        <translation>Zeitraffer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Show the next event, then hold again</source>
        <translation>Das nächste Ereignis zeigen, dann wieder anhalten</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Queue of %1</source>
        <translation>Warteschlange von %1</translation>
    </message>
    <message>
        <source>Server %1</source>
        <translation>Bediener %1</translation>
    </message>
    <message>
        <source>%1 more waiting</source>
        <translation>%1 weitere warten</translation>
    </message>
</context>
<context>
    <name>TCasePopupMenu</name>
    <message>
        <source>Modify (or double click row to change)</source>
        <translation>Ändern (oder Doppelklick auf die Zeile)</translation>
    </message>
    <message>
        <source>New (or press Ins)</source>
        <translation>Neu (oder Einfg drücken)</translation>
    </message>
    <message>
        <source>Delete (or press Del)</source>
        <translation>Löschen (oder Entf drücken)</translation>
    </message>
</context>
<context>
    <name>TChartsPage</name>
    <message>
        <source>Class:</source>
        <translation>Klasse:</translation>
    </message>
    <message>
        <source>Target wait</source>
        <translation>Zielwartezeit</translation>
    </message>
    <message>
        <source>Jobs over time</source>
        <translation>Aufträge im Zeitverlauf</translation>
    </message>
    <message>
        <source>Waiting times of the served jobs</source>
        <translation>Wartezeiten der bedienten Aufträge</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Empty until a run</source>
        <translation>Leer bis zu einem Lauf</translation>
    </message>
    <message>
        <source>All classes</source>
        <translation>Alle Klassen</translation>
    </message>
    <message>
        <source>Class %1</source>
        <translation>Klasse %1</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartend</translation>
    </message>
    <message>
        <source>The jobs waiting and in service over the run of %1 %2; at most %3 waiting</source>
        <translation>Die wartenden und die bedienten Aufträge über den Lauf von %1 %2; höchstens %3 wartend</translation>
    </message>
    <message>
        <source>In service</source>
        <translation>In Bedienung</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Aufträge</translation>
    </message>
    <message>
        <source>Served jobs</source>
        <translation>Bediente Aufträge</translation>
    </message>
    <message>
        <source>50, 90, 95, 99%</source>
        <translation>50, 90, 95, 99 %</translation>
    </message>
    <message>
        <source>How many served jobs waited how long, in %1 bars; %2 served jobs, half of them waited at most %3 %4, 90% at most %5 %4</source>
        <translation>Wie viele bediente Aufträge wie lange warteten, in %1 Balken; %2 bediente Aufträge, die Hälfte wartete höchstens %3 %4, 90 % höchstens %5 %4</translation>
    </message>
    <message>
        <source>Waiting time</source>
        <translation>Wartezeit</translation>
    </message>
    <message>
        <source>Servers: the %1 busiest of %2</source>
        <translation>Bediener: die %1 meistbeschäftigten von %2</translation>
    </message>
    <message>
        <source>No server</source>
        <translation>Kein Bediener</translation>
    </message>
    <message>
        <source>The utilization of %1 of %2 servers as bars; the busiest, server %3, was busy %4 of its time</source>
        <translation>Die Auslastung von %1 von %2 Bedienern als Balken; der meistbeschäftigte, Bediener %3, war %4 seiner Zeit beschäftigt</translation>
    </message>
    <message>
        <source>Utilization (%)</source>
        <translation>Auslastung (%)</translation>
    </message>
    <message>
        <source>Server %1: %2 jobs, busy %3 %4 (%5)</source>
        <translation>Bediener %1: %2 Aufträge, beschäftigt %3 %4 (%5)</translation>
    </message>
    <message>
        <source> of %1 %2 on duty</source>
        <translation> von %1 %2 im Dienst</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Time in system</source>
        <translation>Verweilzeit</translation>
    </message>
    <message>
        <source>&lt;p&gt;Served jobs: %1 &amp;nbsp; Max # waiting: %2&lt;br&gt;Percentiles %3.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Bediente Aufträge: %1 &amp;nbsp; Höchstzahl wartend: %2&lt;br&gt;Perzentile: %3.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Type a target wait to see the share of served jobs that waited at most that long.</source>
        <translation>Geben Sie eine Zielwartezeit ein, um den Anteil der bedienten Aufträge zu sehen, die höchstens so lange warteten.</translation>
    </message>
    <message>
        <source>%1 of the served jobs waited at most %2 %3; %4 of the finished jobs gave up.</source>
        <translation>%1 der bedienten Aufträge warteten höchstens %2 %3; %4 der abgeschlossenen Aufträge gaben auf.</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Queueing theory: %1&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Warteschlangentheorie: %1&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a waiting time; type a number of %2 of 0 or more.</source>
        <translation>„%1“ ist keine Wartezeit; geben Sie eine Zahl von %2 ab 0 ein.</translation>
    </message>
    <message>
        <source>Save picture…</source>
        <translation>Bild speichern…</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>PNG picture (*.png)|*.png|SVG picture (*.svg)|*.svg</source>
        <translation>PNG-Bild (*.png)|*.png|SVG-Bild (*.svg)|*.svg</translation>
    </message>
    <message>
        <source>The picture could not be written to &apos;%1&apos;; check that the folder exists and that you may write there.</source>
        <translation>Das Bild konnte nicht nach „%1“ geschrieben werden; prüfen Sie, ob der Ordner existiert und Sie dort schreiben dürfen.</translation>
    </message>
    <message>
        <source>time units</source>
        <translation>Zeiteinheiten</translation>
    </message>
</context>
<context>
    <name>TClassShape</name>
    <message>
        <source>%1 waiting</source>
        <translation>%1 wartend</translation>
    </message>
</context>
<context>
    <name>TCompareWindow</name>
    <message>
        <source>Compare cases</source>
        <translation>Fälle vergleichen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Case %1: %2%3</source>
        <translation>Fall %1: %2%3</translation>
    </message>
    <message>
        <source> (the base)</source>
        <translation> (die Basis)</translation>
    </message>
    <message>
        <source>Seed %1; %2 replications, replication r with the same seed in every case</source>
        <translation>Startwert %1; %2 Replikationen, Replikation r mit demselben Startwert in jedem Fall</translation>
    </message>
    <message>
        <source>; target wait %1 for the service levels</source>
        <translation>; Zielwartezeit %1 für die Servicegrade</translation>
    </message>
    <message>
        <source>Running…</source>
        <translation>Läuft…</translation>
    </message>
    <message>
        <source>Running: %1 of %2 replications</source>
        <translation>Läuft: %1 von %2 Replikationen</translation>
    </message>
    <message>
        <source> (stopping)</source>
        <translation> (wird abgebrochen)</translation>
    </message>
    <message>
        <source>Stopped before every case had finished 2 replications: no confidence intervals to show.</source>
        <translation>Abgebrochen, bevor jeder Fall 2 Replikationen beendet hatte: keine Konfidenzintervalle zu zeigen.</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Kennzahl</translation>
    </message>
    <message>
        <source>Case %1</source>
        <translation>Fall %1</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 replications. </source>
        <translation>Abgebrochen nach %1 von %2 Replikationen. </translation>
    </message>
    <message>
        <source>Means ± 95% half-width over %1 replications; the differences to case 1 with their paired interval, * where it leaves out 0.</source>
        <translation>Mittelwerte ± halbe Breite des 95-%-Intervalls über %1 Replikationen; die Unterschiede zu Fall 1 mit ihrem gepaarten Intervall, * wo es die 0 nicht enthält.</translation>
    </message>
</context>
<context>
    <name>TCopyStatus</name>
    <message>
        <source>Copy stopped; the clipboard is as it was</source>
        <translation>Kopieren abgebrochen; die Zwischenablage ist unverändert</translation>
    </message>
    <message>
        <source>Copying %1 rows…</source>
        <translation>%1 Zeilen werden kopiert…</translation>
    </message>
    <message>
        <source>%1 rows copied</source>
        <translation>%1 Zeilen kopiert</translation>
    </message>
    <message>
        <source>%1 rows copied, more than a spreadsheet holds (see File → Export)</source>
        <translation>%1 Zeilen kopiert, mehr als eine Tabellenkalkulation fasst (siehe Datei → Exportieren)</translation>
    </message>
    <message>
        <source>A spreadsheet holds at most %1 lines. File → Export results… writes the whole detail job list to a CSV file.</source>
        <translation>Eine Tabellenkalkulation fasst höchstens %1 Zeilen. Datei → Ergebnisse exportieren… schreibt die ganze Auftragsliste in eine CSV-Datei.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ends the copy; the clipboard keeps what it had (Esc)</source>
        <translation>Beendet das Kopieren; die Zwischenablage behält ihren Inhalt (Esc)</translation>
    </message>
</context>
<context>
    <name>TDefClassForm</name>
    <message>
        <source>Define a Class</source>
        <translation>Klasse festlegen</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Class name</source>
        <translation>Klassenname</translation>
    </message>
    <message>
        <source>Arrival Distribution type</source>
        <translation>Verteilung der Ankünfte</translation>
    </message>
    <message>
        <source>Profile…</source>
        <translation>Profil…</translation>
    </message>
    <message>
        <source>Factors on the arrival rate for periods of the day</source>
        <translation>Faktoren auf die Ankunftsrate für Zeiträume des Tages</translation>
    </message>
    <message>
        <source>Mean Interarrival time</source>
        <translation>Mittlere Zeit zwischen Ankünften</translation>
    </message>
    <message>
        <source>Maximum Wait TIme</source>
        <translation>Maximale Wartezeit</translation>
    </message>
    <message>
        <source>Profit per procressed job</source>
        <translation>Gewinn je bedientem Auftrag</translation>
    </message>
    <message>
        <source>Cost/unit time of waiting</source>
        <translation>Wartekosten je Zeiteinheit</translation>
    </message>
    <message>
        <source>Cost of job &quot;give-up&quot;</source>
        <translation>Kosten eines Abbruchs</translation>
    </message>
    <message>
        <source>Before leaving</source>
        <translation>Bevor der Auftrag aufgibt</translation>
    </message>
    <message>
        <source>Variability (CV)</source>
        <translation>Streuung (VK)</translation>
    </message>
    <message>
        <source>Patience</source>
        <translation>Geduld</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keins</translation>
    </message>
</context>
<context>
    <name>TDefServerForm</name>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Server #</source>
        <translation>Bediener Nr.</translation>
    </message>
    <message>
        <source>Server Nbr</source>
        <translation>Bediener-Nr.</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>Agenten</translation>
    </message>
    <message>
        <source>How many identical agents this server stands for</source>
        <translation>Für wie viele gleiche Agenten dieser Bediener steht</translation>
    </message>
    <message>
        <source>Server name </source>
        <translation>Bedienername </translation>
    </message>
    <message>
        <source>Shifts…</source>
        <translation>Schichten…</translation>
    </message>
    <message>
        <source>The periods of the day the server is on duty</source>
        <translation>Die Zeiträume des Tages, in denen der Bediener im Dienst ist</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Process Time Distribution</source>
        <translation>Verteilung der Bedienzeit</translation>
    </message>
    <message>
        <source>Mean Process Time</source>
        <translation>Mittlere Bedienzeit</translation>
    </message>
    <message>
        <source>Cost Per Time Unit</source>
        <translation>Kosten je Zeiteinheit</translation>
    </message>
    <message>
        <source>Variability (CV)</source>
        <translation>Streuung (VK)</translation>
    </message>
    <message>
        <source>Eligible jobclass selection protocol</source>
        <translation>Auswahlregel der Auftragsklassen</translation>
    </message>
</context>
<context>
    <name>TFaceWidget</name>
    <message>
        <source>Smiling face</source>
        <translation>Lächelndes Gesicht</translation>
    </message>
    <message>
        <source>Frowning face</source>
        <translation>Verärgertes Gesicht</translation>
    </message>
    <message>
        <source>Neutral face</source>
        <translation>Neutrales Gesicht</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>A server is known by its number and its name. It may have several line entries, one for each job class it can serve, and each entry gives that class&apos;s process time distribution and mean. Under the &quot;Class first&quot; protocol the order of a server&apos;s entries is the order in which it takes waiting jobs; move an entry with the up and down arrow buttons on the right.</source>
        <translation>Ein Bediener ist an seiner Nummer und seinem Namen zu erkennen. Er kann mehrere Zeilen haben, eine für jede Auftragsklasse, die er bedienen kann; jede Zeile gibt Verteilung und Mittelwert der Bedienzeit dieser Klasse an. Unter der Regel „Class first“ ist die Reihenfolge der Zeilen eines Bedieners die Reihenfolge, in der er wartende Aufträge übernimmt; verschieben Sie eine Zeile mit den Pfeiltasten rechts.</translation>
    </message>
    <message>
        <source>Customer/Job Classes</source>
        <translation>Kunden-/Auftragsklassen</translation>
    </message>
    <message>
        <source>Right click for options</source>
        <translation>Rechtsklick für Optionen</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Note on servers</source>
        <translation>Hinweis zu den Bedienern</translation>
    </message>
    <message>
        <source>Move the selected server line up</source>
        <translation>Die gewählte Bedienerzeile nach oben schieben</translation>
    </message>
    <message>
        <source>Move the selected server line down</source>
        <translation>Die gewählte Bedienerzeile nach unten schieben</translation>
    </message>
    <message>
        <source>Runtime</source>
        <translation>Laufzeit</translation>
    </message>
    <message>
        <source>Show animation</source>
        <translation>Animation zeigen</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Time units</source>
        <translation>Zeiteinheiten</translation>
    </message>
    <message>
        <source>Double-click a row to define it; right-click a table for more</source>
        <translation>Doppelklick auf eine Zeile legt sie fest; Rechtsklick auf eine Tabelle für mehr</translation>
    </message>
    <message>
        <source>Open recent</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Running…</source>
        <translation>Läuft…</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Gespeichert: %1</translation>
    </message>
    <message>
        <source>The case file &quot;%1&quot; does not exist.</source>
        <translation>Die Falldatei „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>New problem</source>
        <translation>Neues Problem</translation>
    </message>
    <message>
        <source>Select a simulation case description file</source>
        <translation>Falldatei der Simulation wählen</translation>
    </message>
    <message>
        <source>Simulation Case(*.sim)|*.sim|All Cases(*.*)|*.*</source>
        <translation>Simulationsfall (*.sim)|*.sim|Alle Fälle (*.*)|*.*</translation>
    </message>
    <message>
        <source>Select or enter name to save simulation case</source>
        <translation>Namen zum Speichern des Simulationsfalls wählen oder eingeben</translation>
    </message>
    <message>
        <source>Simulation Case(*.sim)|*.sim|All files(*.*)|*.*</source>
        <translation>Simulationsfall (*.sim)|*.sim|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Save current case first?</source>
        <translation>Den aktuellen Fall zuerst speichern?</translation>
    </message>
    <message>
        <source>Problem description here.</source>
        <translation>Problembeschreibung hier.</translation>
    </message>
    <message>
        <source>Save case %1?</source>
        <translation>Fall %1 speichern?</translation>
    </message>
    <message>
        <source>New case: %1 does not exist yet</source>
        <translation>Neuer Fall: %1 existiert noch nicht</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>Edit description</source>
        <translation>Beschreibung ändern</translation>
    </message>
    <message>
        <source>Edit run length</source>
        <translation>Laufzeit ändern</translation>
    </message>
    <message>
        <source>Edit seed</source>
        <translation>Startwert ändern</translation>
    </message>
    <message>
        <source>Edit replications</source>
        <translation>Replikationen ändern</translation>
    </message>
    <message>
        <source>Edit warm-up</source>
        <translation>Einschwingphase ändern</translation>
    </message>
    <message>
        <source>Add class</source>
        <translation>Klasse hinzufügen</translation>
    </message>
    <message>
        <source>Add server line</source>
        <translation>Bedienerzeile hinzufügen</translation>
    </message>
    <message>
        <source>Delete class</source>
        <translation>Klasse löschen</translation>
    </message>
    <message>
        <source>Delete server line</source>
        <translation>Bedienerzeile löschen</translation>
    </message>
    <message>
        <source>Edit class</source>
        <translation>Klasse ändern</translation>
    </message>
    <message>
        <source>Edit server line</source>
        <translation>Bedienerzeile ändern</translation>
    </message>
    <message>
        <source>CSV files (*.csv)|*.csv|All files(*.*)|*.*</source>
        <translation>CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>There are no results to export yet; run the case first.</source>
        <translation>Es gibt noch keine Ergebnisse zum Exportieren; starten Sie zuerst den Fall.</translation>
    </message>
    <message>
        <source>Export results</source>
        <translation>Ergebnisse exportieren</translation>
    </message>
    <message>
        <source>The results could not be written to &apos;%1&apos;: %2.</source>
        <translation>Die Ergebnisse konnten nicht nach „%1“ geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Also write the detail job list (%1 jobs) to a second CSV file?</source>
        <translation>Auch die Auftragsliste (%1 Aufträge) in eine zweite CSV-Datei schreiben?</translation>
    </message>
    <message>
        <source>Export the detail job list</source>
        <translation>Auftragsliste exportieren</translation>
    </message>
    <message>
        <source>The detail job list could not be written to &apos;%1&apos;: %2.</source>
        <translation>Die Auftragsliste konnte nicht nach „%1“ geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>&amp;Stop	Esc</source>
        <translation>&amp;Abbrechen	Esc</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;User guide</source>
        <translation>&amp;Benutzerhandbuch</translation>
    </message>
    <message>
        <source>&amp;About Waitline</source>
        <translation>Über &amp;Waitline</translation>
    </message>
    <message>
        <source>The user guide was not found beside the program (share/doc/waitline/guide.md); an installed Waitline has it as /usr/share/doc/waitline/guide.md.</source>
        <translation>Das Benutzerhandbuch wurde neben dem Programm nicht gefunden (share/doc/waitline/guide.md); ein installiertes Waitline hat es unter /usr/share/doc/waitline/guide.md.</translation>
    </message>
    <message>
        <source>Waitline user guide</source>
        <translation>Waitline-Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Waitline %1

Simulates queuing systems by discrete events: jobs of several classes arrive, wait, are served and leave or give up.

Licensed under the GNU General Public License, version 3 or later (GPL-3.0-or-later). It comes with no warranty; you may pass it on and change it under the terms of that licence.

Built with Qt %2, running with Qt %3.</source>
        <translation>Waitline %1

Simuliert Warteschlangensysteme ereignisdiskret: Aufträge mehrerer Klassen kommen an, warten, werden bedient und gehen oder geben auf.

Lizenziert unter der GNU General Public License, Version 3 oder später (GPL-3.0-or-later). Es wird ohne jede Gewährleistung geliefert; Sie dürfen es unter den Bedingungen dieser Lizenz weitergeben und ändern.

Erstellt mit Qt %2, läuft mit Qt %3.</translation>
    </message>
    <message>
        <source>&lt;p&gt;Queues are part of everyday life. Shoppers line up at the tills, callers hold for the next free agent, patients wait to be seen at a clinic desk. Each of these is a system in which customers of several kinds arrive, wait their turn in a waiting area and are then served by one of a few servers.&lt;/p&gt;&lt;p&gt;This simulator lets you watch such a system at work. Customers appear as faces that walk into the queue of their class, move on to a server when one is free, and leave once they have been served, or earlier when they have waited too long.&lt;/p&gt;&lt;p&gt;You describe a case by its customer classes, each with how often its customers arrive, how long they are willing to wait and what they earn or cost, and by its servers, each with the classes it can handle, how long that takes and what it costs. At the end of a run the program tells you how well the system did: queue lengths, waiting times, idle time of the servers, and the profit or loss it made.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Warteschlangen gehören zum Alltag. Kunden stehen an der Kasse an, Anrufer warten auf den nächsten freien Mitarbeiter, Patienten warten am Empfang einer Praxis. Jedes davon ist ein System, in dem Kunden verschiedener Art ankommen, in einem Wartebereich warten, bis sie an der Reihe sind, und dann von einem von wenigen Bedienern bedient werden.&lt;/p&gt;&lt;p&gt;Mit diesem Simulator sehen Sie einem solchen System bei der Arbeit zu. Kunden erscheinen als Gesichter, die sich in die Warteschlange ihrer Klasse stellen, zu einem Bediener gehen, sobald einer frei ist, und gehen, wenn sie bedient wurden – oder früher, wenn sie zu lange gewartet haben.&lt;/p&gt;&lt;p&gt;Sie beschreiben einen Fall durch seine Kundenklassen, jede damit, wie oft ihre Kunden ankommen, wie lange sie zu warten bereit sind und was sie einbringen oder kosten, und durch seine Bediener, jeden mit den Klassen, die er bedienen kann, wie lange das dauert und was es kostet. Am Ende eines Laufs zeigt das Programm, wie gut das System war: Warteschlangenlängen, Wartezeiten, Leerlaufzeiten der Bediener und den erzielten Gewinn oder Verlust.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Picture of a queuing system</source>
        <translation>Bild eines Warteschlangensystems</translation>
    </message>
    <message>
        <source>Customers arrive, wait in the waiting area (one frowning, three neutral), one receives service (smiling), and they depart</source>
        <translation>Kunden kommen an, warten im Wartebereich (einer verärgert, drei neutral), einer wird bedient (lächelnd), und sie gehen</translation>
    </message>
    <message>
        <source>Arriving</source>
        <translation>Ankunft</translation>
    </message>
    <message>
        <source>Customers</source>
        <translation>Kunden</translation>
    </message>
    <message>
        <source>Waiting area</source>
        <translation>Wartebereich</translation>
    </message>
    <message>
        <source>Receiving service</source>
        <translation>In Bedienung</translation>
    </message>
    <message>
        <source>Departing</source>
        <translation>Abgang</translation>
    </message>
    <message>
        <source>Seed of the random source: the same seed gives the same results. Empty: every run is seeded from the clock, and the seed used shows here in grey after the run.</source>
        <translation>Startwert des Zufallsgenerators: derselbe Startwert ergibt dieselben Ergebnisse. Leer: jeder Lauf nimmt seinen Startwert von der Uhr, und der benutzte Startwert erscheint nach dem Lauf hier in Grau.</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>Startwert</translation>
    </message>
    <message>
        <source>Independent runs side by side; the summary shows means with their 95% confidence half-widths. &quot;until ±2%&quot; runs them until the mean waiting time is known to 2%.</source>
        <translation>Unabhängige Läufe nebeneinander; die Zusammenfassung zeigt Mittelwerte mit den halben Breiten ihrer 95-%-Konfidenzintervalle. „until ±2%“ lässt sie laufen, bis die mittlere Wartezeit auf 2 % genau bekannt ist.</translation>
    </message>
    <message>
        <source>Replications</source>
        <translation>Replikationen</translation>
    </message>
    <message>
        <source>Time, in the case&apos;s time unit, before which nothing is measured: jobs that arrived earlier count in no figure.</source>
        <translation>Zeit in der Zeiteinheit des Falls, vor der nichts gemessen wird: früher angekommene Aufträge zählen in keiner Kennzahl.</translation>
    </message>
    <message>
        <source>Warm-up</source>
        <translation>Einschwingphase</translation>
    </message>
    <message>
        <source>Seed of the last run: %1

%2</source>
        <translation>Startwert des letzten Laufs: %1

%2</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Export results…</source>
        <translation>Ergebnisse exportieren…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Introduction</source>
        <translation>Einführung</translation>
    </message>
    <message>
        <source>Case Defintion</source>
        <translation>Falldefinition</translation>
    </message>
    <message>
        <source>Summary Statistics</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <source>Detail Job List</source>
        <translation>Auftragsliste</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Diagramme</translation>
    </message>
    <message>
        <source>Staffing</source>
        <translation>Personalbedarf</translation>
    </message>
    <message>
        <source>A run is in progress. Stop it and close the window?</source>
        <translation>Ein Lauf ist im Gang. Ihn abbrechen und das Fenster schließen?</translation>
    </message>
    <message>
        <source>Move server line up</source>
        <translation>Bedienerzeile nach oben schieben</translation>
    </message>
    <message>
        <source>Move server line down</source>
        <translation>Bedienerzeile nach unten schieben</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <comment>the menu</comment>
        <translation>&amp;Simulation</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source> in &apos;%1&apos;</source>
        <translation> in „%1“</translation>
    </message>
    <message>
        <source>the warm-up</source>
        <translation>der Einschwingphase</translation>
    </message>
    <message>
        <source>A comparison runs the same number of replications of every case, at least 2 for its confidence intervals: choose 2 or more in the Replications box.</source>
        <translation>Ein Vergleich führt für jeden Fall gleich viele Replikationen aus, mindestens 2 für seine Konfidenzintervalle: wählen Sie im Feld Replikationen 2 oder mehr.</translation>
    </message>
    <message>
        <source>The target wait on the Charts page, &apos;%1&apos;, is not a waiting time; type a number of 0 or more, or leave it empty to compare without service levels.</source>
        <translation>Die Zielwartezeit auf der Seite Diagramme, „%1“, ist keine Wartezeit; geben Sie eine Zahl ab 0 ein oder lassen Sie sie leer, um ohne Servicegrade zu vergleichen.</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Vergleichen mit</translation>
    </message>
    <message>
        <source>Simulation files (*.sim)|*.sim|All files(*.*)|*.*</source>
        <translation>Simulationsdateien (*.sim)|*.sim|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>the case in the window</source>
        <translation>der Fall im Fenster</translation>
    </message>
    <message>
        <source>%1, as in the window</source>
        <translation>%1, wie im Fenster</translation>
    </message>
    <message>
        <source>The cases measure time in different units (%1 in the window, %2 in &apos;%3&apos;), so their times and totals cannot be compared; compare cases that use the same time unit.</source>
        <translation>Die Fälle messen die Zeit in verschiedenen Einheiten (%1 im Fenster, %2 in „%3“), daher lassen sich ihre Zeiten und Summen nicht vergleichen; vergleichen Sie Fälle mit derselben Zeiteinheit.</translation>
    </message>
    <message>
        <source>The cases are measured over different lengths of time (%1 in the window, %2 in &apos;%3&apos;: the run length less the warm-up), so their totals cannot be compared; give the cases the same run length and warm-up.</source>
        <translation>Die Fälle werden über verschieden lange Zeiten gemessen (%1 im Fenster, %2 in „%3“: die Laufzeit ohne die Einschwingphase), daher lassen sich ihre Summen nicht vergleichen; geben Sie den Fällen dieselbe Laufzeit und Einschwingphase.</translation>
    </message>
    <message>
        <source>&amp;Compare with…</source>
        <translation>&amp;Vergleichen mit…</translation>
    </message>
    <message>
        <source>Runs this case and other case files with the same replication seeds and shows their figures side by side</source>
        <translation>Führt diesen Fall und andere Falldateien mit denselben Startwerten der Replikationen aus und zeigt ihre Kennzahlen nebeneinander</translation>
    </message>
</context>
<context>
    <name>THourlyNeedView</name>
    <message>
        <source>Agents by hour of day</source>
        <translation>Agenten nach Tagesstunde</translation>
    </message>
    <message>
        <source>Hour of day</source>
        <translation>Tagesstunde</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>Agenten</translation>
    </message>
    <message>
        <source>On duty (roster)</source>
        <translation>Im Dienst (Dienstplan)</translation>
    </message>
    <message>
        <source>Needed</source>
        <translation>Benötigt</translation>
    </message>
    <message>
        <source>Falls short</source>
        <translation>Verfehlt</translation>
    </message>
</context>
<context>
    <name>TJob</name>
    <message>
        <source>Job Id</source>
        <translation>Auftrag</translation>
    </message>
    <message>
        <source>Job %1</source>
        <translation>Auftrag %1</translation>
    </message>
</context>
<context>
    <name>TPeriodTableForm</name>
    <message>
        <source>Arrival profile</source>
        <translation>Ankunftsprofil</translation>
    </message>
    <message>
        <source>From hour</source>
        <translation>Ab Stunde</translation>
    </message>
    <message>
        <source>Rate factor</source>
        <translation>Ratenfaktor</translation>
    </message>
    <message>
        <source>Each period starts at its hour (0 to 24) and lasts until the next one; the day repeats every 24 hours</source>
        <translation>Jeder Zeitraum beginnt zu seiner Stunde (0 bis 24) und dauert bis zum nächsten; der Tag wiederholt sich alle 24 Stunden</translation>
    </message>
    <message>
        <source>Add period</source>
        <translation>Zeitraum hinzufügen</translation>
    </message>
    <message>
        <source>Remove period</source>
        <translation>Zeitraum entfernen</translation>
    </message>
    <message>
        <source>Shifts</source>
        <translation>Schichten</translation>
    </message>
    <message>
        <source>To hour</source>
        <translation>Bis Stunde</translation>
    </message>
    <message>
        <source>The server is on duty from the first hour to the second (0 to 24), every day; a shift over midnight is two rows, up to 24 and from 0</source>
        <translation>Der Bediener ist jeden Tag von der ersten bis zur zweiten Stunde (0 bis 24) im Dienst; eine Schicht über Mitternacht sind zwei Zeilen, bis 24 und ab 0</translation>
    </message>
    <message>
        <source>Add shift</source>
        <translation>Schicht hinzufügen</translation>
    </message>
    <message>
        <source>Remove shift</source>
        <translation>Schicht entfernen</translation>
    </message>
</context>
<context>
    <name>TQtPrompts</name>
    <message>
        <source>The file %1 does not exist yet.
Do you want to create it?</source>
        <translation>Die Datei %1 existiert noch nicht.
Möchten Sie sie anlegen?</translation>
    </message>
</context>
<context>
    <name>TResultPages</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Job Counts</source>
        <translation>Auftragszahlen</translation>
    </message>
</context>
<context>
    <name>TRunStatus</name>
    <message>
        <source>%1 jobs finished</source>
        <translation>%1 Aufträge abgeschlossen</translation>
    </message>
    <message>
        <source>%1 jobs/s</source>
        <translation>%1 Aufträge/s</translation>
    </message>
    <message>
        <source>%1 s left</source>
        <translation>noch %1 s</translation>
    </message>
    <message>
        <source>%1 min %2 s left</source>
        <translation>noch %1 min %2 s</translation>
    </message>
    <message>
        <source>%1 h %2 min left</source>
        <translation>noch %1 h %2 min</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ends the run after the current event (Esc)</source>
        <translation>Beendet den Lauf nach dem laufenden Ereignis (Esc)</translation>
    </message>
    <message>
        <source>%1 of %2 replications</source>
        <translation>%1 von %2 Replikationen</translation>
    </message>
</context>
<context>
    <name>TShiftsForm</name>
    <message>
        <source>Jobs waiting when the day&apos;s last shift ends:</source>
        <translation>Aufträge, die am Ende der letzten Schicht des Tages warten:</translation>
    </message>
    <message>
        <source>wait for the next shift</source>
        <translation>warten auf die nächste Schicht</translation>
    </message>
    <message>
        <source>are served in overtime</source>
        <translation>werden in Überstunden bedient</translation>
    </message>
    <message>
        <source>leave, as given up</source>
        <translation>gehen, als Abbruch gezählt</translation>
    </message>
</context>
<context>
    <name>TStaffingCurveView</name>
    <message>
        <source>Service level and giving up by agents</source>
        <translation>Servicegrad und Abbrüche je Agentenzahl</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>Agenten</translation>
    </message>
    <message>
        <source>% of jobs</source>
        <translation>% der Aufträge</translation>
    </message>
    <message>
        <source>95% interval</source>
        <translation>95-%-Intervall</translation>
    </message>
    <message>
        <source>Service level</source>
        <translation>Servicegrad</translation>
    </message>
    <message>
        <source>Gave up</source>
        <translation>Aufgegeben</translation>
    </message>
    <message>
        <source>Target level</source>
        <translation>Zielservicegrad</translation>
    </message>
    <message>
        <source>Give-up limit</source>
        <translation>Abbruchgrenze</translation>
    </message>
    <message>
        <source>Recommended: %1</source>
        <translation>Empfohlen: %1</translation>
    </message>
</context>
<context>
    <name>TStaffingPage</name>
    <message>
        <source>The server whose agents are counted</source>
        <translation>Der Bediener, dessen Agenten gezählt werden</translation>
    </message>
    <message>
        <source>The target wait, in the case&apos;s time unit</source>
        <translation>Die Zielwartezeit, in der Zeiteinheit des Falls</translation>
    </message>
    <message>
        <source>of answered jobs</source>
        <translation>der bedienten Aufträge</translation>
    </message>
    <message>
        <source>of offered jobs</source>
        <translation>der angebotenen Aufträge</translation>
    </message>
    <message>
        <source>Answered: the share of the served jobs. Offered: of all jobs, those who gave up included.</source>
        <translation>Bedient: der Anteil der bedienten Aufträge. Angeboten: aller Aufträge, die aufgegebenen eingeschlossen.</translation>
    </message>
    <message>
        <source>Give up at most</source>
        <translation>Abbruch max.</translation>
    </message>
    <message>
        <source>Find agents</source>
        <translation>Agenten ermitteln</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Server</source>
        <translation>&amp;Bediener</translation>
    </message>
    <message>
        <source>&amp;Level</source>
        <translation>Service&amp;grad</translation>
    </message>
    <message>
        <source>&amp;within</source>
        <translation>bi&amp;nnen</translation>
    </message>
    <message>
        <source>Shift patterns apart by &apos;;&apos;: 8-16 in whole hours, 22-6 over midnight, 8h for 8-hour shifts starting on every hour</source>
        <translation>Schichtmuster, getrennt durch „;“: 8-16 in ganzen Stunden, 22-6 über Mitternacht, 8h für 8-Stunden-Schichten mit Beginn zu jeder Stunde</translation>
    </message>
    <message>
        <source>cost rate</source>
        <translation>Kostensatz</translation>
    </message>
    <message>
        <source>What one agent-hour costs; empty: the server&apos;s cost rate for an hour</source>
        <translation>Was eine Agentenstunde kostet; leer: der Kostensatz des Bedieners für eine Stunde</translation>
    </message>
    <message>
        <source>agents in each hour from 00:00: 24 numbers</source>
        <translation>24 Zahlen: Agenten je Stunde</translation>
    </message>
    <message>
        <source>The agents each hour of the day needs, 24 whole numbers apart by commas</source>
        <translation>Die Agenten, die jede Stunde des Tages braucht, 24 ganze Zahlen, durch Kommas getrennt</translation>
    </message>
    <message>
        <source>Propose roster</source>
        <translation>Dienstplan vorschlagen</translation>
    </message>
    <message>
        <source>Shi&amp;fts</source>
        <translation>Schich&amp;ten</translation>
    </message>
    <message>
        <source>Cost per agent-hour</source>
        <translation>Kosten je Agentenstunde</translation>
    </message>
    <message>
        <source>&amp;Hourly need</source>
        <translation>&amp;Stundenbedarf</translation>
    </message>
    <message>
        <source>Type the target wait as a number of time units, such as 20.</source>
        <translation>Geben Sie die Zielwartezeit als Zahl von Zeiteinheiten ein, etwa 20.</translation>
    </message>
    <message>
        <source>Checking the roster: %1 of %2 replications</source>
        <translation>Dienstplan wird geprüft: %1 von %2 Replikationen</translation>
    </message>
    <message>
        <source>Searching: %1 agents now, %2 replications so far</source>
        <translation>Suche: jetzt %1 Agenten, bisher %2 Replikationen</translation>
    </message>
    <message>
        <source> (stopping)</source>
        <translation> (wird abgebrochen)</translation>
    </message>
    <message>
        <source>The case has no server to staff.</source>
        <translation>Der Fall hat keinen Bediener zu besetzen.</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Suche läuft…</translation>
    </message>
    <message>
        <source>Stopped. </source>
        <translation>Abgebrochen. </translation>
    </message>
    <message>
        <source>%1 counts tried, %2 replications; first guess %3 agents, from %4.</source>
        <translation>%1 Agentenzahlen geprüft, %2 Replikationen; erste Schätzung %3 Agenten, aus %4.</translation>
    </message>
    <message>
        <source>Recommended: %1 agent, the fewest that meet every target with 95% confidence.</source>
        <translation>Empfohlen: %1 Agent, die kleinste Zahl, die jedes Ziel mit 95 % Konfidenz erreicht.</translation>
    </message>
    <message>
        <source>Recommended: %1 agents, the fewest that meet every target with 95% confidence.</source>
        <translation>Empfohlen: %1 Agenten, die kleinste Zahl, die jedes Ziel mit 95 % Konfidenz erreicht.</translation>
    </message>
    <message>
        <source> With them: %1 within the wait, %2 give up.</source>
        <translation> Damit: %1 innerhalb der Wartezeit, %2 geben auf.</translation>
    </message>
    <message>
        <source>No count of agents meets every target.</source>
        <translation>Keine Anzahl von Agenten erreicht jedes Ziel.</translation>
    </message>
    <message>
        <source>Shifts: %1.</source>
        <translation>Schichten: %1.</translation>
    </message>
    <message>
        <source>Type the hourly need as 24 whole numbers apart by commas, the agents of each hour from 00:00.</source>
        <translation>Geben Sie den Stundenbedarf als 24 ganze Zahlen, durch Kommas getrennt, ein: die Agenten jeder Stunde ab 00:00.</translation>
    </message>
    <message>
        <source>Type the cost of an agent-hour as a number.</source>
        <translation>Geben Sie die Kosten einer Agentenstunde als Zahl ein.</translation>
    </message>
    <message>
        <source>No roster of these shifts covers the need: none is on duty in %1, which need agents.</source>
        <translation>Kein Dienstplan aus diesen Schichten deckt den Bedarf: niemand ist in %1 im Dienst, wo Agenten gebraucht werden.</translation>
    </message>
    <message>
        <source>No roster: %1.</source>
        <translation>Kein Dienstplan: %1.</translation>
    </message>
    <message>
        <source>Roster (%1): %2; %3 agent-hours, cost %4 a day.</source>
        <translation>Dienstplan (%1): %2; %3 Agentenstunden, Kosten %4 am Tag.</translation>
    </message>
    <message>
        <source>the cheapest</source>
        <translation>der günstigste</translation>
    </message>
    <message>
        <source>the cheapest found in the time limit</source>
        <translation>der günstigste in der Zeitgrenze gefundene</translation>
    </message>
    <message>
        <source>nobody</source>
        <translation>niemand</translation>
    </message>
    <message>
        <source> Simulated (%1 replications): hours that fall short: %2.</source>
        <translation> Simuliert (%1 Replikationen): Stunden, die das Ziel verfehlen: %2.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source> Not clear: %1.</source>
        <translation> Unklar: %1.</translation>
    </message>
    <message>
        <source>Roster check stopped.</source>
        <translation>Prüfung des Dienstplans abgebrochen.</translation>
    </message>
    <message>
        <source>Roster checked.</source>
        <translation>Dienstplan geprüft.</translation>
    </message>
    <message>
        <source> Checking it by simulation…</source>
        <translation> Er wird durch Simulation geprüft…</translation>
    </message>
    <message>
        <source>Staff by hour</source>
        <translation>Je Stunde besetzen</translation>
    </message>
    <message>
        <source>For arrivals that follow a profile: the agents each hour of the day needs, found by simulation, then the cheapest roster of the shifts below for them, checked</source>
        <translation>Für Ankünfte, die einem Profil folgen: die Agenten, die jede Stunde des Tages braucht, durch Simulation ermittelt, dann der günstigste Dienstplan aus den Schichten unten dafür, geprüft</translation>
    </message>
    <message>
        <source>Staffing by hour: %1 plans of a day simulated, %2 replications</source>
        <translation>Besetzung je Stunde: %1 Tagespläne simuliert, %2 Replikationen</translation>
    </message>
    <message>
        <source>Staffing by hour…</source>
        <translation>Besetzung je Stunde…</translation>
    </message>
    <message>
        <source>Staffing by hour is for arrivals that vary over the day: give a class the server serves an arrival profile, or find one count with Find agents.</source>
        <translation>Die Besetzung je Stunde ist für Ankünfte, die über den Tag schwanken: geben Sie einer Klasse, die der Bediener bedient, ein Ankunftsprofil, oder ermitteln Sie eine Anzahl mit „Agenten ermitteln“.</translation>
    </message>
    <message>
        <source>Stopped before a plan of a day was simulated in full.</source>
        <translation>Abgebrochen, bevor ein Tagesplan ganz simuliert war.</translation>
    </message>
    <message>
        <source>Erlang A, each hour alone</source>
        <translation>Erlang A, jede Stunde für sich</translation>
    </message>
    <message>
        <source>Erlang C, each hour alone</source>
        <translation>Erlang C, jede Stunde für sich</translation>
    </message>
    <message>
        <source>Hourly requirement (%1): %2; %3 agent-hours a day.</source>
        <translation>Bedarf je Stunde (%1): %2; %3 Agentenstunden am Tag.</translation>
    </message>
    <message>
        <source>settled after %1 rounds of %2 replications</source>
        <translation>stabil nach %1 Runden zu %2 Replikationen</translation>
    </message>
    <message>
        <source>not settled: the last plan of %1 rounds</source>
        <translation>nicht stabil: der letzte Plan nach %1 Runden</translation>
    </message>
    <message>
        <source>First guess from %1; %2 plans of a day simulated.</source>
        <translation>Erste Schätzung aus %1; %2 Tagespläne simuliert.</translation>
    </message>
    <message>
        <source> Roster checked.</source>
        <translation> Dienstplan geprüft.</translation>
    </message>
    <message>
        <source>Staffing by hour simulates every hour of a day: give a run length of at least one day after the warm-up.</source>
        <translation>Die Besetzung je Stunde simuliert jede Stunde eines Tages: geben Sie eine Laufzeit von mindestens einem Tag nach der Einschwingphase an.</translation>
    </message>
</context>
<context>
    <name>TimeUnit</name>
    <message>
        <source>%7.3f  24-hour days</source>
        <translation>%7.3f  24-Stunden-Tage</translation>
    </message>
    <message>
        <source>%7.3f  8-hour workdays</source>
        <translation>%7.3f  8-Stunden-Arbeitstage</translation>
    </message>
    <message>
        <source>%7.3f  hours</source>
        <translation>%7.3f  Stunden</translation>
    </message>
    <message>
        <source>%7.2f  minutes</source>
        <translation>%7.2f  Minuten</translation>
    </message>
    <message>
        <source>%7.0f  seconds</source>
        <translation>%7.0f  Sekunden</translation>
    </message>
</context>
</TS>
