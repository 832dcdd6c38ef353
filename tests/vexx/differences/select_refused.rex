x = 1
if x = 0 then select
say 'a skipped SELECT is passed over'
select
  when x = 1 then say 'one'
end
